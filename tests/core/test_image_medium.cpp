#include "install/log/install_log.h"
#include "install/log/verify_install.h"
#include "install/medium/cue_sheet.h"
#include "install/medium/disc_image.h"
#include "install/medium/image_folder_copy.h"
#include "install/medium/image_medium.h"
#include "install/medium/medium.h"
#include "install/medium/medium_choice.h"
#include "install/repair_install.h"
#include "support/disc_images.h"
#include "support/fake_programs.h"
#include "support/file_contents.h"
#include "support/install_run_fixture.h"
#include "support/iso_records.h"
#include "support/scripted_medium_asker.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

Q_DECLARE_METATYPE(ImageKind)
using MaybeText = std::optional<QString>;

namespace {

// A small medium folder and an image of it, installed from with the image as SourceDir.
struct ImageRun : RunFixture {
    // withUninstaller: the medium's Uninstall.EXE is on the image.
    bool make(ImageKind kind, bool withUninstaller = true) {
        if (!writeSmallMedium() || !QDir().mkpath(root.path() + "/images") ||
            (withUninstaller && !writePatternFile(medium() + "/Uninstall.EXE", 5000, 99)))
            return false;
        image = makeDiscImage(medium(), root.path() + "/images", kind, &error);
        state.SourceDir = image + "/";
        return !image.isEmpty();
    }
    QString image;
    QString error;
};

void imageKindRows() {
    QTest::addColumn<ImageKind>("kind");
    QTest::newRow("iso with joliet and rock ridge names") << ImageKind::JolietRockRidge;
    QTest::newRow("iso level 2 with primary names only") << ImageKind::PrimaryNamesOnly;
    QTest::newRow("bin mode1/2352 with its cue") << ImageKind::BinMode1;
    QTest::newRow("bin mode2/2352 with its cue") << ImageKind::BinMode2;
    QTest::newRow("bin mode1/2048 with its cue") << ImageKind::BinMode1Cooked;
    QTest::newRow("bin mode1/2352 without its cue") << ImageKind::LoneBinMode1;
    QTest::newRow("bin mode2/2352 without its cue") << ImageKind::LoneBinMode2;
}

// How a test damages an image of the small medium (made with Rock Ridge names only, so that
// the primary tree is the only one).
enum class Damage {
    FilePartlyPastTheEnd, // VOK.EXE's extent begins in the image's last sector and runs on
    FileSizeHuge,         // VOK.EXE said to be almost 4 GiB
    FolderSizeHuge,       // Musics said to be almost 4 GiB
    FolderHoldsTheRoot,   // Musics's extent is the root's
    FolderHoldsItself,    // Directx/Sub's extent is Directx's
};

bool damage(const QString& iso, Damage kind) {
    const std::optional<IsoRecord> root = isoRoot(iso);
    const std::optional<IsoRecord> game = findIsoRecord(iso, "", "VOK.EXE");
    const std::optional<IsoRecord> music = findIsoRecord(iso, "", "MUSICS");
    const std::optional<IsoRecord> directx = findIsoRecord(iso, "", "DIRECTX");
    const std::optional<IsoRecord> sub = findIsoRecord(iso, "DIRECTX", "SUB");
    if (!root || !game || !music || !directx || !sub)
        return false;
    const quint32 sectors = quint32(QFileInfo(iso).size() / DiscSectorSize);
    switch (kind) {
    case Damage::FilePartlyPastTheEnd:
        return writeIsoRecord(iso, game->offset, sectors - 1, 3 * DiscSectorSize);
    case Damage::FileSizeHuge:
        return writeIsoRecord(iso, game->offset, game->extent, 0xFFFFF000u);
    case Damage::FolderSizeHuge:
        return writeIsoRecord(iso, music->offset, music->extent, 0xFFFFF000u);
    case Damage::FolderHoldsTheRoot:
        return writeIsoRecord(iso, music->offset, root->extent, root->size);
    case Damage::FolderHoldsItself:
        return writeIsoRecord(iso, sub->offset, directx->extent, directx->size);
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class TestImageMedium : public QObject {
    Q_OBJECT
private slots:
    // A full install from each kind of image gives the medium's files, byte for byte, logged
    // with their sizes; the run ends with SourceDir inside the image's music folder. The
    // image's uninstaller is copied beside the log and logged, for the record to name.
    void wholeInstallFromImage_data() { imageKindRows(); }
    void wholeInstallFromImage() {
        QFETCH(ImageKind, kind);
        ImageRun f;
        QVERIFY2(f.make(kind), qPrintable(f.error));

        QCOMPARE(f.run(true), InstallOutcome::Copied);

        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(filesNotMatching(f.medium(), f.target(), f.lists, true), QStringList());
        const InstallLogRead read = Read_Install_Log(f.logPath());
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        QCOMPARE(read.log.files.size(),
                 f.lists.core.size() + f.lists.video.size() + f.lists.music.size() + 1);
        QCOMPARE(f.state.SourceDir, f.image + "/Musics/");
        const QString uninstaller = QFileInfo(f.logPath()).path() + "/Uninstall.EXE";
        QCOMPARE(f.state.UninstallerPath, uninstaller);
        QCOMPARE(read.log.files.last().path, uninstaller);
        QCOMPARE(contentsOf(uninstaller), contentsOf(f.medium() + "/Uninstall.EXE"));
        QCOMPARE(leftoverTemporaries(QFileInfo(f.logPath()).path()), QStringList());
    }

    // Each medium says what it is: the image is read in place, the folder is not; both find
    // the music folder whatever its letter case; a program folder runs on the disc from a
    // folder, and from a copy taken out of an image.
    void mediumSaysWhatItIs_data() { imageKindRows(); }
    void mediumSaysWhatItIs() {
        QFETCH(ImageKind, kind);
        ImageRun f;
        QVERIFY(f.writeSmallMedium());
        QVERIFY(QDir().mkpath(f.medium() + "/DIRECTX"));
        QVERIFY(writePatternFile(f.medium() + "/DIRECTX/DXSETUP.EXE", 3000, 7));
        QVERIFY(QDir().mkpath(f.root.path() + "/images"));
        const QString image = makeDiscImage(f.medium(), f.root.path() + "/images", kind, &f.error);
        QVERIFY2(!image.isEmpty(), qPrintable(f.error));
        const EnvironmentOverride cache("XDG_CACHE_HOME",
                                        QFile::encodeName(f.root.path() + "/cache"));

        const std::unique_ptr<Medium> folder = Open_Medium(f.medium() + "/");
        const std::unique_ptr<Medium> inPlace = Open_Medium(image + "/");
        QVERIFY(!folder->readInPlace());
        QVERIFY(inPlace->readInPlace());
        for (const Medium* medium : {folder.get(), inPlace.get()})
            QVERIFY(medium->open(medium->folder("MUSICS"), f.lists.music.first()) != nullptr);

        QString error;
        QCOMPARE(folder->runnableFolder("Directx", &error).value_or("-"), f.medium() + "/DIRECTX");
        const QString copy = inPlace->runnableFolder("Directx", &error).value_or("-");
        QCOMPARE(copy, Image_Folder_Copy_Path("Directx"));
        QCOMPARE(contentsOf(copy + "/DXSETUP.EXE"),
                 contentsOf(f.medium() + "/DIRECTX/DXSETUP.EXE"));
        QVERIFY(!inPlace->runnableFolder("Nothing", &error));
        QCOMPARE(error,
                 ImageFolderMessages::cannotCopy("Nothing", Image_Folder_Copy_Path("Nothing")));
    }

    // An image without the uninstaller the record is to name fails the run: nothing is logged
    // or recorded.
    void imageWithoutItsUninstallerFailsTheRun() {
        ImageRun f;
        QVERIFY2(f.make(ImageKind::JolietRockRidge, false), qPrintable(f.error));

        QCOMPARE(f.run(false), InstallOutcome::FilesFailed);

        QCOMPARE(f.errors.shown, (QStringList{"unable to install fileUninstall.EXE",
                                              InstallRunMessages::filesFailed(1)}));
        QVERIFY(!QFile::exists(f.logPath()));
        QCOMPARE(f.state.UninstallerPath, QString());
        QCOMPARE(f.state.SourceDir, f.image + "/");
    }

    // Names are found whatever their letter case on the image, and the primary names lose
    // their ";1".
    void namesMatchIgnoringCase_data() { imageKindRows(); }
    void namesMatchIgnoringCase() {
        QFETCH(ImageKind, kind);
        ImageRun f;
        QVERIFY2(f.make(kind), qPrintable(f.error));
        const std::unique_ptr<Medium> medium = Open_Medium(f.state.SourceDir);
        for (const char* asked : {"vok.exe", "VOK.EXE", "Vok.Exe"})
            QVERIFY2(medium->open(f.state.SourceDir, asked), asked);
        QVERIFY(medium->open(f.image + "/musics", "001.mid"));
        QVERIFY(!medium->open(f.state.SourceDir, "Musics"));
        QVERIFY(!medium->open(f.root.path() + "/medium", "VOK.EXE"));
        QVERIFY(!medium->isGone());
    }

    // An image cut short (a broken download, a rip that stopped at a bad sector) cannot give
    // the file its end falls in: like a scratched disc's, that file gets its box, is skipped
    // and logged as missing, and the install is made without it; a sound image repairs it.
    void truncatedImageSkipsTheFileItCannotGive() {
        ImageRun f;
        QVERIFY2(f.make(ImageKind::JolietRockRidge), qPrintable(f.error));
        const std::unique_ptr<DiscImage> image = DiscImage::open(f.image);
        QVERIFY(image);
        // The listed file whose data lies last on the image, so that the cut takes it alone.
        QString cutFile;
        std::optional<DiscImage::Entry> cut;
        QStringList listed = f.lists.core;
        for (const QString& name : f.lists.music)
            listed << "Musics/" + name;
        for (const QString& path : listed) {
            const std::optional<DiscImage::Entry> entry = image->find(path);
            QVERIFY2(entry, qPrintable(path));
            if (!cut || entry->sector > cut->sector) {
                cut = entry;
                cutFile = path;
            }
        }
        const std::optional<DiscImage::Entry> uninstaller = image->find("Uninstall.EXE");
        QVERIFY(uninstaller && uninstaller->sector < cut->sector && cut->size > 100);
        const QString sound = f.root.path() + "/images/sound.iso";
        QVERIFY(QFile::copy(f.image, sound));
        QVERIFY(QFile::resize(f.image, cut->sector * DiscSectorSize + 100));

        QCOMPARE(f.run(false), InstallOutcome::PartlyCopied);

        const QString box = "copy error " + QFileInfo(cutFile).fileName();
        QCOMPARE(f.errors.shown, QStringList{box});
        QCOMPARE(f.state.MissingFiles, QStringList{cutFile});
        QCOMPARE(filesNotMatching(f.medium(), f.target(), f.lists, false), QStringList{cutFile});
        QVERIFY(!QFile::exists(f.target() + "/" + cutFile));
        QCOMPARE(leftoverTemporaries(f.target() + "/Musics"), QStringList());
        QVERIFY(!f.state.UninstallerPath.isEmpty());
        const InstallLogRead read = Read_Install_Log(f.logPath());
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        QCOMPARE(read.log.missing.size(), 1);
        QCOMPARE(read.log.missing.first().path, cutFile);
        QCOMPARE(read.log.missing.first().reason, box);

        RecordingErrorBox repairBoxes;
        const RepairResult repaired =
            Repair_Install(f.logPath(), sound + "/", f.view, repairBoxes, {});
        QCOMPARE(repaired.status, RepairResult::Status::Repaired);
        QCOMPARE(repaired.repaired, QStringList{read.log.hostFolder + "/" + cutFile});
        QCOMPARE(repairBoxes.shown, QStringList());
        QCOMPARE(filesNotMatching(f.medium(), f.target(), f.lists, false), QStringList());
        QVERIFY(Verify_Install(f.logPath(), [](qsizetype, qsizetype) {}).allMatch());
    }

    // An image stands where a medium folder does: as the program's argument, and chosen when
    // no medium was found.
    void imageIsTakenAsTheMedium_data() { imageKindRows(); }
    void imageIsTakenAsTheMedium() {
        QFETCH(ImageKind, kind);
        ImageRun f;
        QVERIFY2(f.make(kind), qPrintable(f.error));
        QVERIFY(Holds_Game(f.image));
        const MediumSearch search =
            Find_Medium({f.image, f.root.path(), f.root.path() + "/no-mountinfo", "me"});
        QCOMPARE(search.media, QStringList{f.image + "/"});

        ScriptedMediumAsker asker;
        asker.folder = f.image;
        RecordingErrorBox errors;
        QCOMPARE(Choose_Medium(MediumSearch{}, asker, errors), MaybeText(f.image + "/"));
        QCOMPARE(errors.shown, QStringList());
    }

    // A file that is no readable image holding the game is refused as a folder without it is,
    // with a sentence naming the file.
    void fileThatIsNoMediumIsRefused_data() {
        QTest::addColumn<bool>("image"); // an image without the game, else a text file
        QTest::newRow("text file named .iso") << false;
        QTest::newRow("image without the game") << true;
    }
    void fileThatIsNoMediumIsRefused() {
        QFETCH(bool, image);
        QTemporaryDir dir;
        QString path = dir.path() + "/vok.iso";
        QString error;
        if (image) {
            QVERIFY(QDir(dir.path()).mkpath("empty/Musics"));
            path = makeDiscImage(dir.path() + "/empty", dir.path(), ImageKind::JolietRockRidge,
                                 &error);
            QVERIFY2(!path.isEmpty(), qPrintable(error));
        } else {
            QVERIFY(writeText(path, "VOK.EXE\n"));
        }
        QVERIFY(!Holds_Game(path));
        const MediumSearch search =
            Find_Medium({path, dir.path(), dir.path() + "/no-mountinfo", "me"});
        QCOMPARE(search.media, QStringList());

        ScriptedMediumAsker asker;
        asker.folder = path;
        RecordingErrorBox errors;
        QCOMPARE(Choose_Medium(search, asker, errors), MaybeText());
        QVERIFY2(asker.told.value(0).contains("　指定的光碟映像檔 " + path + "\n"),
                 qPrintable(asker.told.value(0)));
        // Only a file that is no image says why.
        const QString why = image ? QString() : "\n" + DiscImageMessages::noFileSystem();
        QCOMPARE(errors.shown,
                 QStringList{"這個檔案不是可以讀取、含有 VOK.EXE 的光碟映像檔，不是遊戲光碟：\n" +
                             path + why});
    }

    // A file that is no readable image opens nothing and counts as gone.
    void fileThatIsNoImage_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("name");
        QTest::newRow("text file named .iso")
            << QByteArray("VOK.EXE is on this disc\n") << "vok.iso";
        QTest::newRow("empty .iso") << QByteArray() << "vok.iso";
        QTest::newRow("cue naming a missing bin")
            << QByteArray("FILE \"gone.bin\" BINARY\n  TRACK 01 MODE1/2352\n"
                          "    INDEX 01 00:00:00\n")
            << "vok.cue";
        QTest::newRow("text file named .cue") << QByteArray("VOK.EXE\n") << "VOK.CUE";
    }
    void fileThatIsNoImage() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.path() + "/" + name;
        QVERIFY(writeText(path, contents));

        QVERIFY(!DiscImage::open(path));
        const std::unique_ptr<Medium> medium = Open_Medium(path + "/");
        QVERIFY(!medium->open(path, "VOK.EXE"));
        QVERIFY(medium->isGone());
    }

    // The image deleted or replaced by another file while the run copies: the next file is
    // refused and the run stops and asks to check the disc, as when a disc is taken out.
    void imageGoneStopsTheRun_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("deleted") << false;
        QTest::newRow("replaced by a copy of itself") << true;
    }
    void imageGoneStopsTheRun() {
        QFETCH(bool, replaced);
        ImageRun f;
        QVERIFY2(f.make(ImageKind::JolietRockRidge), qPrintable(f.error));
        const QString copy = f.root.path() + "/copy.iso";
        QVERIFY(QFile::copy(f.image, copy));
        f.view.onFileName = [&](const QString& name) {
            if (name != "VOK.EXE")
                return;
            if (replaced)
                QVERIFY(::rename(QFile::encodeName(copy), QFile::encodeName(f.image)) == 0);
            else
                QVERIFY(QFile::remove(f.image));
        };

        QCOMPARE(f.run(false), InstallOutcome::Stopped);

        QCOMPARE(f.errors.shown, (QStringList{"unable to install fileVOK.EXE",
                                              InstallRunMessages::mediumGone(96)}));
        QCOMPARE(f.state.SourceDir, f.image + "/");
        QCOMPARE(leftoverTemporaries(f.target()), QStringList());
        QVERIFY(!QFile::exists(f.logPath()));
    }

    // A CUE sheet is followed to the file it names, found whatever its letter case; a sheet
    // that cannot be followed is refused with a sentence naming its line, even with a BIN of
    // the sheet's own name beside it.
    void sheetIsFollowed_data() {
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<QByteArray>("fileLine");
        QTest::addColumn<QString>("binName"); // the raw rip's name on the disk
        QTest::addColumn<QString>("refusal"); // empty: the image is the medium
        QTest::newRow("sheet naming another file")
            << "other.cue" << QByteArray("FILE \"good.bin\" BINARY") << "good.bin" << QString();
        QTest::newRow("different letter case")
            << "y.Cue" << QByteArray("FILE \"y.bin\" BINARY") << "y.BIN" << QString();
        QTest::newRow("missing file with a bin of the sheet's name beside it")
            << "c.cue" << QByteArray("FILE \"gone.bin\" BINARY") << "c.bin"
            << CueSheetMessages::atLine(1, "FILE \"gone.bin\" BINARY",
                                        CueSheetMessages::missingFile("gone.bin"));
        QTest::newRow("path outside its folder with a bin of the sheet's name beside it")
            << "c.cue" << QByteArray("FILE \"../../../../../../../etc/shadow\" BINARY") << "c.bin"
            << CueSheetMessages::atLine(1, "FILE \"../../../../../../../etc/shadow\" BINARY",
                                        CueSheetMessages::leavesFolder());
    }
    void sheetIsFollowed() {
        QFETCH(QString, sheetName);
        QFETCH(QByteArray, fileLine);
        QFETCH(QString, binName);
        QFETCH(QString, refusal);
        ImageRun f;
        QVERIFY2(f.make(ImageKind::BinMode1), qPrintable(f.error));
        const QString dir = QFileInfo(f.image).path();
        QVERIFY(QFile::remove(f.image));
        QVERIFY(QFile::rename(dir + "/vok.bin", dir + "/" + binName));
        const QString sheet = dir + "/" + sheetName;
        QVERIFY(writeText(sheet, fileLine + "\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"));

        ScriptedMediumAsker asker;
        asker.folder = sheet;
        RecordingErrorBox errors;
        const MaybeText chosen = Choose_Medium(MediumSearch{}, asker, errors);

        if (refusal.isEmpty()) {
            QCOMPARE(errors.shown, QStringList());
            QCOMPARE(chosen, MaybeText(sheet + "/"));
            f.state.SourceDir = sheet + "/";
            QCOMPARE(f.run(true), InstallOutcome::Copied);
            QCOMPARE(filesNotMatching(f.medium(), f.target(), f.lists, true), QStringList());
        } else {
            QCOMPARE(chosen, MaybeText());
            QCOMPARE(errors.shown, QStringList{MediumMessages::notAMedium(sheet)});
            QVERIFY2(errors.shown.first().endsWith(sheet + "\n" + refusal),
                     qPrintable(errors.shown.first()));
        }
    }

    // Rock Ridge links, FIFOs and devices under listed names are refused as the same entries
    // of a folder medium are: "unable to install file", nothing installed under their names,
    // the install made without them.
    void specialEntriesAreRefusedAsInAFolder() {
        ImageRun f;
        QVERIFY(f.writeSmallMedium());
        QVERIFY(writePatternFile(f.medium() + "/Uninstall.EXE", 5000, 99));
        const QString musics = f.medium() + "/Musics/";
        const QStringList special{"001.MID", "002.MID", "003.MID"};
        for (const QString& name : special)
            QVERIFY(QFile::remove(musics + name));
        QVERIFY(QFile::link(f.root.path() + "/outside.txt", musics + "001.MID"));
        QVERIFY(writeText(f.root.path() + "/outside.txt", "not the game's"));
        QCOMPARE(::mkfifo(QFile::encodeName(musics + "002.MID").constData(), 0644), 0);
        QCOMPARE(::mknod(QFile::encodeName(musics + "003.MID").constData(), S_IFCHR | 0644,
                         makedev(1, 3)),
                 0);
        QStringList refused;
        for (const QString& name : special)
            refused << "unable to install file" + name;

        QCOMPARE(f.run(false), InstallOutcome::PartlyCopied);
        QCOMPARE(f.errors.shown, refused);
        const QStringList fromFolder = f.errors.shown;

        QVERIFY(QDir().mkpath(f.root.path() + "/images"));
        QVERIFY(QDir(f.target()).removeRecursively());
        QVERIFY(QDir(f.root.path() + "/state").removeRecursively());
        f.errors.shown.clear();
        f.state = SharedState{};
        const QString iso = f.root.path() + "/images/vok.iso";
        QProcess xorriso;
        xorriso.start("xorriso", {"-as", "mkisofs", "-quiet", "-R", "-o", iso, f.medium()});
        QVERIFY(xorriso.waitForFinished(60000) && xorriso.exitCode() == 0);
        f.state.SourceDir = iso + "/";
        const std::unique_ptr<DiscImage> image = DiscImage::open(iso);
        QVERIFY(image);
        for (const QString& name : special)
            QVERIFY2(image->find("Musics/" + name).value_or(DiscImage::Entry{}).isSpecial,
                     qPrintable(name));

        QCOMPARE(f.run(false), InstallOutcome::PartlyCopied);

        QCOMPARE(f.errors.shown, fromFolder);
        for (const QString& name : special)
            QVERIFY2(!QFileInfo::exists(f.target() + "/Musics/" + name), qPrintable(name));
    }

    // A damaged image ends at once: an entry whose extent lies outside the image fails its
    // file with "copy error" before a byte is copied, and the install goes on without it; a damaged
    // folder refuses the whole image with a sentence naming it, and nothing of it is ever read.
    void damagedImageEndsWithinItsSize_data() {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QString>("refusal"); // empty: the image opens, VOK.EXE fails
        using namespace DiscImageMessages;
        QTest::newRow("extent past the end") << Damage::FilePartlyPastTheEnd << QString();
        QTest::newRow("file size made huge") << Damage::FileSizeHuge << QString();
        QTest::newRow("folder size made huge")
            << Damage::FolderSizeHuge << damagedFolder("/Musics", outsideImage());
        QTest::newRow("folder holding the root")
            << Damage::FolderHoldsTheRoot << damagedFolder("/Musics", metTwice());
        QTest::newRow("folder holding itself")
            << Damage::FolderHoldsItself << damagedFolder("/Directx/Sub", metTwice());
    }
    void damagedImageEndsWithinItsSize() {
        QFETCH(Damage, damage);
        QFETCH(QString, refusal);
        ImageRun f;
        QVERIFY(f.writeSmallMedium());
        QVERIFY(writePatternFile(f.medium() + "/Uninstall.EXE", 5000, 99));
        QVERIFY(QDir().mkpath(f.medium() + "/Directx/Sub"));
        QVERIFY(writePatternFile(f.medium() + "/Directx/Sub/DXSETUP.EXE", 3000, 7));
        QVERIFY(QDir().mkpath(f.root.path() + "/images"));
        f.image = f.root.path() + "/images/vok.iso";
        QProcess xorriso;
        xorriso.start("xorriso", {"-as", "mkisofs", "-quiet", "-R", "-o", f.image, f.medium()});
        QVERIFY(xorriso.waitForFinished(60000) && xorriso.exitCode() == 0);
        QVERIFY(::damage(f.image, damage));
        f.state.SourceDir = f.image + "/";
        const EnvironmentOverride cache("XDG_CACHE_HOME",
                                        QFile::encodeName(f.root.path() + "/cache"));

        QString error;
        const std::unique_ptr<DiscImage> image = DiscImage::open(f.image, &error);

        if (!refusal.isEmpty()) {
            QVERIFY(!image);
            QCOMPARE(error, refusal);
            QVERIFY(!Holds_Game(f.image));
            QCOMPARE(MediumMessages::notAMedium(f.image + "/"),
                     "這個檔案不是可以讀取、含有 VOK.EXE 的光碟映像檔，不是遊戲光碟：\n" + f.image +
                         "/\n" + refusal);
            QVERIFY(!Open_Medium(f.image + "/")->runnableFolder("Directx", &error));
            return;
        }
        QVERIFY2(image, qPrintable(error));
        const DiscImage::Entry game = image->find("VOK.EXE").value_or(DiscImage::Entry{});
        QVERIFY(!image->holds(game));
        ImageFile file(*image, game);
        char buffer[64];
        QCOMPARE(file.read(buffer, sizeof buffer), -1);

        QCOMPARE(f.run(false), InstallOutcome::PartlyCopied);

        QCOMPARE(f.errors.shown, QStringList{"copy error VOK.EXE"}); // skipped, as a scratch is
        QVERIFY(!QFileInfo::exists(f.target() + "/VOK.EXE"));
        QCOMPARE(leftoverTemporaries(f.target()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestImageMedium)
#include "test_image_medium.moc"
