#include "app/window/medium_chooser_dialog.h"
#include "support/file_contents.h"

#include <QDir>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// A folder holding a disc image of each kind in both letter cases, the game's program, a
// folder and a file of another kind.
class TestMediumChooserDialog : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        for (const char* name :
             {"vok.iso", "DISC.ISO", "vok.cue", "Disc.Cue", "Vok.Exe", "vok.bin", "readme.txt"})
            QVERIFY(writeText(m_dir.path() + "/" + name, "x"));
        QVERIFY(QDir(m_dir.path()).mkdir("cd"));
    }

    // Images and the game's program are offered in any letter case, and folders to go into;
    // nothing else.
    void offersImagesAndTheGameInAnyCase() {
        MediumChooserDialog chooser;
        auto* model = chooser.findChild<QFileSystemModel*>();
        QVERIFY(model);
        chooser.setDirectory(m_dir.path());
        // The model fills the folder in from a thread of its own, a few rows at a time.
        const auto offered = [&] {
            const QModelIndex folder = model->index(m_dir.path());
            QStringList names;
            for (int row = 0; row < model->rowCount(folder); ++row)
                names << model->index(row, 0, folder).data().toString();
            names.sort();
            return names;
        };
        QTRY_COMPARE(offered(), (QStringList{"DISC.ISO", "Disc.Cue", "Vok.Exe", "cd", "vok.bin",
                                             "vok.cue", "vok.iso"}));
    }

    // A picked image is the medium itself; a picked VOK.EXE stands for its folder.
    void pickedFileNamesTheMedium_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("medium");
        QTest::newRow("iso") << "DISC.ISO"
                             << "DISC.ISO";
        QTest::newRow("cue") << "vok.cue"
                             << "vok.cue";
        QTest::newRow("the game in a folder") << "Vok.Exe"
                                              << "";
    }
    void pickedFileNamesTheMedium() {
        QFETCH(QString, picked);
        QFETCH(QString, medium);
        MediumChooserDialog chooser;
        chooser.setDirectory(m_dir.path());
        chooser.selectFile(m_dir.path() + "/" + picked);
        QTimer::singleShot(0, &chooser, &QDialog::accept);
        QCOMPARE(chooser.exec(), int(QDialog::Accepted));
        QCOMPARE(chooser.chosenMedium(),
                 medium.isEmpty() ? m_dir.path() : m_dir.path() + "/" + medium);
    }

    void cancelledNamesNothing() {
        MediumChooserDialog chooser;
        chooser.selectFile(m_dir.path() + "/vok.iso");
        QTimer::singleShot(0, &chooser, &QDialog::reject);
        QCOMPARE(chooser.exec(), int(QDialog::Rejected));
        QCOMPARE(chooser.chosenMedium(), QString());
    }
};

QTEST_MAIN(TestMediumChooserDialog)
#include "test_medium_chooser_dialog.moc"
