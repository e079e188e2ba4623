<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CommandLine</name>
    <message>
        <source>--size is typical or full, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the install folder is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--keys takes four keys out of 1-9 and A-Z, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--keys takes four keys (up, down, left, right), not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>install without a window or questions (needs no display)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with --install: typical (the default) or full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with --install: the install folder (default C:\Nimbrell)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with --install: keys for up, down, left, right, e.g. 8,2,4,6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy again what --verify finds missing or changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check the installed files against the install log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove the installed game, its menu entry and record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with --uninstall: remove without asking (needs no display)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>play the game, its disc image (or MEDIUM) serving as its CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: orvek-setup [MEDIUM]
       orvek-setup --install [--size=typical|full] [--folder=FOLDER]
                   [--keys=UP,DOWN,LEFT,RIGHT] [MEDIUM]
       orvek-setup --repair [MEDIUM]
       orvek-setup --verify
       orvek-setup --uninstall [--yes]
       orvek-setup --play [MEDIUM]
       orvek-setup -h | --help | --version
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Installs the Windows 95 game from its distribution medium, to be run with Wine:
copies the game into the folder you type, records the installation, saves your
four direction keys and adds the game to the applications menu. Where the game
is installed already, it starts the game, changes the key settings or runs the
DirectX setup of the medium.

The game runs under Wine and, being a 32-bit program, needs Wine&apos;s 32-bit part,
which the wine package does not bring on amd64:
  dpkg --add-architecture i386 &amp;&amp; apt update &amp;&amp; apt install wine32:i386

MEDIUM is the folder of the medium (for example /media/me/NIMBRELL), or a disc
image of it read in place: an ISO image (.iso), a BIN/CUE pair (give the .cue)
or a lone .bin. Without it, the working folder is the medium when it holds
VOK.EXE, else a mounted disc that holds it; when none or several are found, the
installer asks once an action needs the medium.

--install makes the same install as the window, asking nothing: a message the
window would show in a box is one line on standard error. Without --keys no key
file is written. Progress goes to standard output: one line redrawn on a
terminal, else a line a second. --repair copies again, from the medium, every
logged file that --verify finds missing or changed.

--verify compares every file the install wrote with the size and XXH3-128 hash
kept in the install log ($XDG_STATE_HOME/orvek-setup/install-log.json, default
~/.local/state), prints a line for each file changed, missing or unreadable,
then a summary. --verify and --uninstall show progress only on a terminal.

--play starts the installed game, as the menu entry does. A game installed from
a disc image gets the image as a CD drive of Wine while it runs (FUSE, from the
fuse3 package); MEDIUM names another image, or a mounted disc&apos;s folder.

Exit status: 0 done; 1 refused or failed (an install that fails records
nothing); 2 bad usage; 23 installed, but files the medium could not give are
missing; 128 + the signal&apos;s number when interrupted (130 for Ctrl+C).

Options:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;orvek-setup --help&apos; for more information.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no argument, but &apos;%2&apos; follows it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) 2026 orvek-setup maintainers
License: all rights reserved. No licence has been granted yet: the program
may be installed and used, but not redistributed.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>orvek-setup: cannot write to standard output: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--install, --repair, --verify, --uninstall and --play cannot be combined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--yes is only for --uninstall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--size, --folder and --keys are only for --install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--uninstall takes no medium folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--verify takes no medium folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only one medium folder can be given; &apos;%1&apos; is one too many</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the medium folder is empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsoleProgress</name>
    <message>
        <source>%1 of %2 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MiB/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s), %1 MiB copied in %2 s (%3 MiB/s)</source>
        <translation>
            <numerusform>%n file, %1 MiB copied in %2 s (%3 MiB/s)</numerusform>
            <numerusform>%n files, %1 MiB copied in %2 s (%3 MiB/s)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n file(s) missing</source>
        <translation>
            <numerusform>, %n file missing</numerusform>
            <numerusform>, %n files missing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>install not complete: %n file(s) tried, %1 MiB written in %2 s</source>
        <translation>
            <numerusform>install not complete: %n file tried, %1 MiB written in %2 s</numerusform>
            <numerusform>install not complete: %n files tried, %1 MiB written in %2 s</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InstallCommand</name>
    <message>
        <source>The game is installed already in %1; nothing was copied. To install it again, remove it first (orvek-setup --uninstall).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrupted by signal %1: the install is not complete, and nothing was recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal %1 came once every game file was copied, so the install&apos;s last steps were done before stopping: the game is installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. Put a good install log back; where that cannot be done, move it away and run orvek-setup --uninstall: without a log, the removal goes by the game&apos;s file list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game is installed in %1.
Start it from the applications menu, or with: orvek-setup --play</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediumChoice</name>
    <message>
        <source>找不到遊戲光碟，下列地方都沒有 %1：
</source>
        <translation>The game&apos;s disc was not found: none of these places holds %1:
</translation>
    </message>
    <message>
        <source>&#x3000;目前的目錄 %1
</source>
        <translation>  the working folder %1
</translation>
    </message>
    <message>
        <source>&#x3000;指定的光碟映像檔 %1
</source>
        <translation>  the disc image given, %1
</translation>
    </message>
    <message>
        <source>&#x3000;指定的目錄 %1
</source>
        <translation>  the folder given, %1
</translation>
    </message>
    <message>
        <source>&#x3000;%1
</source>
        <translation>  %1
</translation>
    </message>
    <message>
        <source>&#x3000;已掛載的光碟及 %1 下的磁碟：</source>
        <translation>  the mounted discs and the drives under %1:</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>沒有
</source>
        <translation> none
</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;%1
</source>
        <translation>    %1
</translation>
    </message>
    <message>
        <source>&#x3000;先前使用的目錄 %1
</source>
        <translation>  the folder used before, %1
</translation>
    </message>
    <message>
        <source>沒有回應的目錄可能在已斷線的網路磁碟上，已略過。
</source>
        <translation>A folder that did not answer may be on a network drive that is gone; it was skipped.
</translation>
    </message>
    <message>
        <source>這個檔案不是可以讀取、含有 %1 的光碟映像檔，不是遊戲光碟：
%2</source>
        <translation>This file is no readable disc image holding %1, so it is not the game&apos;s disc:
%2</translation>
    </message>
    <message>
        <source>這個目錄沒有 %1，不是遊戲光碟：
%2</source>
        <translation>This folder holds no %1, so it is not the game&apos;s disc:
%2</translation>
    </message>
</context>
<context>
    <name>RepairCommand</name>
    <message>
        <source>Interrupted by signal %1: the repair is not complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No install log was found: the game is not installed, and there are no files to repair.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to repair: every installed file is as it was installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not come from the game&apos;s disc and cannot be repaired.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnattendedChecks</name>
    <message>
        <source>The game is running; nothing was done. Quit the game, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name the folder or disc image of the game&apos;s disc on the command line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More than one game disc was found: %1. Name the one to use on the command line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Uninstall</name>
    <message>
        <source>確定要移除安裝在「%1」的遊戲嗎？

遊戲檔案、鍵盤設定檔、選單項目和安裝記錄都會移除；您自己放進去的檔案（例如遊戲存檔）會保留。</source>
        <translation>Remove the game installed in &quot;%1&quot;?

The game files, the key file, the menu entries and the install record are removed; files of your own in it (such as saved games) are kept.</translation>
    </message>
    <message>
        <source>沒有找到安裝記錄：遊戲沒有安裝，沒有移除任何東西。</source>
        <translation>No install record was found: the game is not installed, and nothing was removed.</translation>
    </message>
    <message>
        <source>找不到安裝目錄「%1」所在的磁碟機，沒有移除任何東西。請檢查 Wine 的磁碟機設定後再試一次。</source>
        <translation>No drive leads to the install folder &quot;%1&quot;, so nothing was removed. Check Wine&apos;s drive settings, then try again.</translation>
    </message>
    <message>
        <source>安裝記錄中的目錄「%1」不是完整的路徑，沒有可移除的檔案。</source>
        <translation>The folder &quot;%1&quot; of the install record is no full path; there are no files to remove.</translation>
    </message>
    <message>
        <source>
沒有移除任何東西，安裝記錄保留。</source>
        <translation>
Nothing was removed; the install record stays.</translation>
    </message>
    <message>
        <source>無法刪除安裝紀錄檔 %1</source>
        <translation>cannot delete the install log %1</translation>
    </message>
    <message>
        <source>安裝記錄保留，解決上述問題後可以再移除一次。</source>
        <translation>The install record stays: once the above is solved, remove the game again.</translation>
    </message>
    <message>
        <source>安裝紀錄檔記載的安裝目錄「%1」已經不在那裡，沒有移除任何東西，安裝記錄和安裝紀錄檔都保留。
如果搬走了遊戲目錄，請把它搬回「%1」後再移除一次；如果已經刪除它，請把安裝紀錄檔 %2 移到別處後再移除一次（移除就依遊戲的檔案清單進行）。</source>
        <translation>The install folder &quot;%1&quot; that the install log names is no longer there, so nothing was removed; the install record and the install log stay.
If the game folder was moved, move it back to &quot;%1&quot; and remove again; if it was deleted, move the install log %2 away and remove again (the removal then goes by the game&apos;s file list).</translation>
    </message>
    <message>
        <source>
請換回完好的安裝紀錄檔；無法換回時，把它移到別處後再移除一次（移除就依遊戲的檔案清單進行）。</source>
        <translation>
Put a good install log back; where that cannot be done, move it away and remove again (the removal then goes by the game&apos;s file list).</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>已從「%1」移除 %n 個遊戲檔案。</source>
        <translation>
            <numerusform>Removed %n game file from &quot;%1&quot;.</numerusform>
            <numerusform>Removed %n game files from &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已移除 %n 個選單檔案和圖示。</source>
        <translation>
            <numerusform>Removed %n menu file or icon.</numerusform>
            <numerusform>Removed %n menu files and icons.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已移除 %n 個資料夾。</source>
        <translation>
            <numerusform>Removed %n folder.</numerusform>
            <numerusform>Removed %n folders.</numerusform>
        </translation>
    </message>
    <message>
        <source>保留：</source>
        <translation>Kept:</translation>
    </message>
    <message>
        <source>無法移除：</source>
        <translation>Could not be removed:</translation>
    </message>
    <message>
        <source>已移除安裝記錄。</source>
        <translation>Removed the install record.</translation>
    </message>
</context>
<context>
    <name>UninstallCommand</name>
    <message>
        <source>Removing %1/%2…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>orvek-setup: cannot write the removal&apos;s report: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game is running; nothing was removed. Quit the game, then remove it again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerifyCommand</name>
    <message>
        <source>%1 (changed since the install)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (cannot be read: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (not installed, the disc could not give it: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1; the %n file(s) in it were not checked.</source>
        <translation>
            <numerusform>%1; the %n file in it was not checked.</numerusform>
            <numerusform>%1; the %n files in it were not checked.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The %n file(s) the install log lists are as they were installed.</source>
        <translation>
            <numerusform>The %n file the install log lists is as it was installed.</numerusform>
            <numerusform>All %n files the install log lists are as they were installed.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 as installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 changed since the install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 unreadable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not installed by the install</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The install log lists %n file(s): %1.</source>
        <translation>
            <numerusform>The install log lists %n file: %1.</numerusform>
            <numerusform>The install log lists %n files: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files the install could not take from its disc need a good copy of the game&apos;s disc (another disc, or a disc image) for the repair.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To copy the missing and changed files again from the game&apos;s disc, run:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No install log at %1: the game is not installed, or was installed before it kept one; there are no files to check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking %1/%2…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>orvek-setup: cannot write the check&apos;s report: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
