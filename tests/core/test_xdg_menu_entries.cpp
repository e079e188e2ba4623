#include "system/shortcuts.h"
#include "test_xdg_menu_fixture.h"

#include <QFileInfo>
#include <QtTest>

// Desktop entries for awkward but accepted install folders: the exact text, the validator's
// verdict, and what a desktop really starts from it.
class TestXdgMenuEntries : public QObject {
    Q_OBJECT
private slots:
    void writesEntryThatStartsTheInstalledGame_data() {
        // "@" stands for the temporary base folder, which holds no reserved character.
        QTest::addColumn<QString>("folderText");
        QTest::addColumn<QString>("hostFolder"); // the folder text mapped, unescaped
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("winePrefix"); // as the started program sees it

        QTest::newRow("blanks") << "@/My Games"
                                << "@/My Games"
                                << R"(wine "@/My Games/VOK.EXE")"
                                << "@/My Games"
                                << "@/My Games/LOGO.ICO"
                                << "";
        QTest::newRow("dollar") << "@/a$HOME"
                                << "@/a$HOME"
                                << R"(wine "@/a\\$HOME/VOK.EXE")"
                                << "@/a$HOME"
                                << "@/a$HOME/LOGO.ICO"
                                << "";
        QTest::newRow("percent") << "@/100%"
                                 << "@/100%"
                                 << "wine @/100%%/VOK.EXE"
                                 << "@/100%"
                                 << "@/100%/LOGO.ICO"
                                 << "";
        QTest::newRow("backslash in a linux folder") << R"(@/back\slash)"
                                                     << R"(@/back\slash)"
                                                     << R"(wine "@/back\\\\slash/VOK.EXE")"
                                                     << R"(@/back\\slash)"
                                                     << R"(@/back\\slash/LOGO.ICO)"
                                                     << "";
        QTest::newRow("apostrophe") << "@/Tom's"
                                    << "@/Tom's"
                                    << "wine \"@/Tom's/VOK.EXE\""
                                    << "@/Tom's"
                                    << "@/Tom's/LOGO.ICO"
                                    << "";
        QTest::newRow("backtick") << "@/a`b"
                                  << "@/a`b"
                                  << R"(wine "@/a\\`b/VOK.EXE")"
                                  << "@/a`b"
                                  << "@/a`b/LOGO.ICO"
                                  << "";
        QTest::newRow("everything at once") << R"(@/a b$c%d\e)"
                                            << R"(@/a b$c%d\e)"
                                            << R"(wine "@/a b\\$c%%d\\\\e/VOK.EXE")"
                                            << R"(@/a b$c%d\\e)"
                                            << R"(@/a b$c%d\\e/LOGO.ICO)"
                                            << "";
        QTest::newRow("chinese") << "@/遊戲"
                                 << "@/遊戲"
                                 << "wine @/遊戲/VOK.EXE"
                                 << "@/遊戲"
                                 << "@/遊戲/LOGO.ICO"
                                 << "";
        QTest::newRow("wine drive")
            << R"(C:\Nimbrell)"
            << "@/prefix/dosdevices/c:/Nimbrell"
            << "env WINEPREFIX=@/prefix wine @/prefix/dosdevices/c:/Nimbrell/VOK.EXE"
            << "@/prefix/dosdevices/c:/Nimbrell"
            << "@/prefix/dosdevices/c:/Nimbrell/LOGO.ICO"
            << "@/prefix";
        QTest::newRow("wine drive with blanks")
            << R"(C:\Program Files\遊戲)"
            << "@/prefix/dosdevices/c:/Program Files/遊戲"
            << R"(env WINEPREFIX=@/prefix wine "@/prefix/dosdevices/c:/Program Files/遊戲/VOK.EXE")"
            << "@/prefix/dosdevices/c:/Program Files/遊戲"
            << "@/prefix/dosdevices/c:/Program Files/遊戲/LOGO.ICO"
            << "@/prefix";
    }
    void writesEntryThatStartsTheInstalledGame() {
        QFETCH(QString, folderText);
        QFETCH(QString, hostFolder);
        QFETCH(QString, exec);
        QFETCH(QString, path);
        QFETCH(QString, icon);
        QFETCH(QString, winePrefix);
        XdgMenuFixture xdg;
        QVERIFY(xdg.ready());
        for (QString* text : {&folderText, &hostFolder, &exec, &path, &icon, &winePrefix})
            text->replace('@', xdg.base());
        // The installed files keep the names of the medium.
        QVERIFY(QDir().mkpath(hostFolder));
        QVERIFY(writeFile(hostFolder + "/VOK.EXE", "MZ"));
        QVERIFY(writeFile(hostFolder + "/LOGO.ICO", "icon"));

        XdgMenuService service = xdg.service();
        QVERIFY(service.connect());
        QVERIFY(service.execute(Group_Macro()));
        QVERIFY(service.execute(Item_Macro(folderText, "OrvantheWindows 95")));

        const QString expected = "[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=OrvantheWindows 95\n"
                                 "Exec=" +
                                 exec +
                                 "\n"
                                 "Path=" +
                                 path +
                                 "\n"
                                 "Icon=" +
                                 icon +
                                 "\n"
                                 "Categories=Game;\n";
        QCOMPARE(QString::fromUtf8(readFile(xdg.itemFile())), expected);

        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        if (validator.isEmpty())
            QSKIP("desktop-file-validate (desktop-file-utils) is not installed");
        const ToolRun validation = runTool(validator, {xdg.itemFile()});
        QVERIFY2(validation.finished && validation.exitCode == 0 && validation.output.isEmpty(),
                 validation.output.constData());

        verifyDesktopStarts(xdg, hostFolder + "/VOK.EXE", hostFolder, winePrefix);
    }

private:
    // Launches the entry as a desktop does (gio launch) with a stand-in "wine" that records what
    // it was given.
    void verifyDesktopStarts(const XdgMenuFixture& xdg, const QString& program,
                             const QString& folder, const QString& winePrefix) {
        const QString gio = QStandardPaths::findExecutable("gio");
        if (gio.isEmpty())
            QSKIP("gio (libglib2.0-bin) is not installed");
        const QString record = xdg.base() + "/wine-was-given";
        QVERIFY(QDir().mkpath(xdg.base() + "/bin"));
        const QString fakeWine = xdg.base() + "/bin/wine";
        QVERIFY(writeFile(fakeWine, "#!/bin/sh\n"
                                    "{ printf '%s\\n' \"${WINEPREFIX-}\"; pwd -P;\n"
                                    "  for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } >'" +
                                        record.toUtf8() + ".part' && mv '" + record.toUtf8() +
                                        ".part' '" + record.toUtf8() + "'\n"));
        QVERIFY(QFile::setPermissions(fakeWine,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("WINEPREFIX");
        env.insert("PATH", xdg.base() + "/bin:/usr/bin:/bin");
        const ToolRun launch = runTool(gio, {"launch", xdg.itemFile()}, env);
        QVERIFY2(launch.finished && launch.exitCode == 0, launch.output.constData());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 30000);

        const QByteArray given = readFile(record);
        const QList<QByteArray> lines = given.split('\n');
        QVERIFY(lines.size() >= 3);
        QCOMPARE(QString::fromUtf8(lines[0]), winePrefix);
        QCOMPARE(QString::fromUtf8(lines[1]), QFileInfo(folder).canonicalFilePath());
        const QByteArray args = given.mid(lines[0].size() + lines[1].size() + 2);
        QCOMPARE(args, program.toUtf8() + '\0');
    }
};

QTEST_GUILESS_MAIN(TestXdgMenuEntries)
#include "test_xdg_menu_entries.moc"
