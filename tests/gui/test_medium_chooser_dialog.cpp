#include "app/window/chinese_file_list.h"
#include "app/window/medium_chooser_dialog.h"
#include "support/disc_images.h"
#include "support/fake_mounts.h"
#include "support/file_contents.h"
#include "support/test_support.h"

#include <QAbstractProxyModel>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {
// The rows the chooser shows for `folder`, once the model has read it: column 0 of each row.
QStringList shownIn(QFileDialog& chooser, const QString& folder, int column = 0) {
    auto* model = chooser.findChild<QFileSystemModel*>();
    auto* proxy = chooser.proxyModel();
    QStringList texts;
    if (!model || !proxy)
        return texts;
    const QModelIndex parent = proxy->mapFromSource(model->index(folder));
    for (int row = 0; row < proxy->rowCount(parent); ++row)
        texts << proxy->index(row, 0, parent).data().toString() + "|" +
                     proxy->index(row, column, parent).data().toString();
    texts.sort();
    return texts;
}
} // namespace

// A folder holding a disc image of each kind in both letter cases, the game's program, a
// folder and a file of another kind; beside it real media: a game folder and its images.
class TestMediumChooserDialog : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QTemporaryDir m_media;
    QString m_iso, m_cue;

    QString offersFolder() const { return m_dir.path() + "/offers"; }
    QString gameFolder() const { return m_media.path() + "/game"; }

private slots:
    void initTestCase() {
        // As the window sets it.
        QLocale::setDefault(Window_Locale());
        QVERIFY(QDir().mkpath(offersFolder() + "/cd"));
        for (const char* name :
             {"vok.iso", "DISC.ISO", "vok.cue", "Disc.Cue", "Vok.Exe", "vok.bin", "readme.txt"})
            QVERIFY(writeText(offersFolder() + "/" + name, "x"));
        QVERIFY(makeGameFolder(gameFolder(), "Vok.Exe"));
        QVERIFY(QDir().mkpath(m_media.path() + "/iso") && QDir().mkpath(m_media.path() + "/cue"));
        QString error;
        m_iso = makeDiscImage(gameFolder(), m_media.path() + "/iso", ImageKind::JolietRockRidge,
                              &error);
        QVERIFY2(!m_iso.isEmpty(), qPrintable(error));
        m_cue = makeDiscImage(gameFolder(), m_media.path() + "/cue", ImageKind::BinMode1, &error);
        QVERIFY2(!m_cue.isEmpty(), qPrintable(error));
    }

    // Images and the game's program are offered in any letter case, and folders to go into;
    // nothing else.
    void offersImagesAndTheGameInAnyCase() {
        RecordingErrorBox errors;
        MediumChooserDialog chooser(errors);
        chooser.setDirectory(offersFolder());
        // The model fills the folder in from a thread of its own, a few rows at a time.
        QTRY_COMPARE(shownIn(chooser, offersFolder()),
                     (QStringList{"DISC.ISO|DISC.ISO", "Disc.Cue|Disc.Cue", "Vok.Exe|Vok.Exe",
                                  "cd|cd", "vok.bin|vok.bin", "vok.cue|vok.cue", "vok.iso|vok.iso"}));
    }

    // Type, size and date in Chinese, whatever the system's locale: the folder's type is
    // Chinese, an image's comes from the MIME database's Chinese names, the size counts 位元組
    // and the date has no month names.
    void columnsInChinese() {
        RecordingErrorBox errors;
        MediumChooserDialog chooser(errors);
        chooser.setDirectory(offersFolder());
        QTRY_COMPARE(shownIn(chooser, offersFolder()).size(), 7);
        const QStringList types = shownIn(chooser, offersFolder(), 2);
        QVERIFY2(types.contains("cd|資料夾"), qPrintable(types.join(", ")));
        for (const QString& type : types)
            QVERIFY2(type.section('|', 1).contains(QRegularExpression("\\p{Han}")),
                     qPrintable(type));
        QVERIFY(shownIn(chooser, offersFolder(), 1).contains("vok.iso|1 位元組"));
        for (const QString& date : shownIn(chooser, offersFolder(), 3))
            QVERIFY2(QRegularExpression("\\|\\d{4}/\\d{1,2}/\\d{1,2} \\d{2}:\\d{2}$")
                         .match(date)
                         .hasMatch(),
                     qPrintable(date));
    }

    // The chooser fits the screen, the places on the left show whole and the columns after
    // the name take what their texts need.
    void fitsTheScreenWithColumnsWhole() {
        RecordingErrorBox errors;
        MediumChooserDialog chooser(errors);
        chooser.setDirectory(offersFolder());
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QTRY_COMPARE(shownIn(chooser, offersFolder()).size(), 7);
        const QRect area = chooser.screen()->availableGeometry();
        QVERIFY(chooser.frameGeometry().width() <= area.width());
        QVERIFY(chooser.frameGeometry().height() <= area.height());
        auto* places = chooser.findChild<QListView*>("sidebar");
        QVERIFY(places);
        QVERIFY(places->viewport()->width() >= places->sizeHintForColumn(0));
        auto* details = chooser.findChild<QTreeView*>("treeView");
        QVERIFY(details);
        for (int column = 1; column < 4; ++column)
            QTRY_VERIFY2(details->header()->sectionSize(column) >=
                             static_cast<QAbstractItemView*>(details)->sizeHintForColumn(column),
                         qPrintable(QString::number(column)));
    }

    // A picked image is the medium itself; a picked VOK.EXE stands for its folder.
    void pickedFileNamesTheMedium_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("medium");
        QTest::newRow("iso") << m_iso << m_iso;
        QTest::newRow("cue") << m_cue << m_cue;
        QTest::newRow("the game in a folder") << gameFolder() + "/Vok.Exe" << gameFolder();
    }
    void pickedFileNamesTheMedium() {
        QFETCH(QString, picked);
        QFETCH(QString, medium);
        RecordingErrorBox errors;
        MediumChooserDialog chooser(errors);
        chooser.setDirectory(QFileInfo(picked).path());
        chooser.selectFile(picked);
        QTimer::singleShot(0, &chooser, &QDialog::accept);
        QCOMPARE(chooser.exec(), int(QDialog::Accepted));
        QCOMPARE(chooser.chosenMedium(), medium);
        QCOMPARE(errors.shown, QStringList());
    }

    // A file that is no image holding the game is refused with a box, and the chooser stays
    // open for the next pick.
    void refusedPickKeepsTheChooserOpen() {
        RecordingErrorBox errors;
        MediumChooserDialog chooser(errors);
        const QString junk = offersFolder() + "/vok.iso";
        chooser.setDirectory(offersFolder());
        chooser.selectFile(junk);
        bool openAfterRefusal = false;
        QTimer::singleShot(0, &chooser, [&] {
            static_cast<QDialog&>(chooser).accept();
            openAfterRefusal = chooser.isVisible();
            chooser.setDirectory(QFileInfo(m_iso).path());
            chooser.selectFile(m_iso);
            static_cast<QDialog&>(chooser).accept();
        });
        QCOMPARE(chooser.exec(), int(QDialog::Accepted));
        QVERIFY(openAfterRefusal);
        QCOMPARE(errors.shown.size(), 1);
        QVERIFY(errors.shown.first().contains(junk));
        QCOMPARE(chooser.chosenMedium(), m_iso);
    }

    void cancelledNamesNothing() {
        RecordingErrorBox errors;
        MediumChooserDialog chooser(errors);
        chooser.selectFile(m_iso);
        QTimer::singleShot(0, &chooser, &QDialog::reject);
        QCOMPARE(chooser.exec(), int(QDialog::Rejected));
        QCOMPARE(chooser.chosenMedium(), QString());
        QCOMPARE(errors.shown, QStringList());
    }
};

QTEST_MAIN(TestMediumChooserDialog)
#include "test_medium_chooser_dialog.moc"
