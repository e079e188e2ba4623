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
    <name>CopyTemporary</name>
    <message>
        <source>無法刪除上次安裝留下的暫存檔「%1」，請檢查目錄後再試一次。</source>
        <translation>Cannot delete the temporary file &quot;%1&quot; a previous install left; check the folder, then try again.</translation>
    </message>
</context>
<context>
    <name>CueSheet</name>
    <message>
        <source>無法讀取這個 CUE 檔。</source>
        <translation>This CUE sheet cannot be read.</translation>
    </message>
    <message>
        <source>CUE 檔中沒有資料軌。</source>
        <translation>The CUE sheet has no data track.</translation>
    </message>
    <message>
        <source>無法解讀。</source>
        <translation>cannot be understood.</translation>
    </message>
    <message>
        <source>之前沒有 FILE 行。</source>
        <translation>comes before any FILE line.</translation>
    </message>
    <message>
        <source>所指的檔案不在 CUE 檔所在的目錄內。</source>
        <translation>names a file outside the CUE sheet&apos;s folder.</translation>
    </message>
    <message>
        <source>所指的檔案不是 BINARY 格式，不能存放資料軌。</source>
        <translation>names a file that is not BINARY, which cannot hold a data track.</translation>
    </message>
    <message>
        <source>的資料軌沒有 INDEX 01。</source>
        <translation>starts a data track without INDEX 01.</translation>
    </message>
    <message>
        <source>的資料軌之前，同一個檔案中有磁區大小不同的軌道，無法算出資料軌的位置。</source>
        <translation>starts a data track after tracks of another sector size in the same file, so where the data track lies cannot be worked out.</translation>
    </message>
    <message>
        <source>CUE 檔第 %1 行「%2」</source>
        <translation>Line %1 of the CUE sheet, &quot;%2&quot;, </translation>
    </message>
    <message>
        <source>所指的檔案 %1 不存在。</source>
        <translation>names the file %1, which does not exist.</translation>
    </message>
    <message>
        <source>的軌道格式 %1 無法讀取（可讀取 MODE1/2048、MODE1/2352、MODE2/2352）。</source>
        <translation>gives the track mode %1, which cannot be read (MODE1/2048, MODE1/2352 and MODE2/2352 can).</translation>
    </message>
</context>
<context>
    <name>DiscImage</name>
    <message>
        <source>無法讀取這個檔案。</source>
        <translation>This file cannot be read.</translation>
    </message>
    <message>
        <source>這個檔案中沒有可以讀取的 ISO 9660 檔案系統。</source>
        <translation>This file holds no ISO 9660 file system that can be read.</translation>
    </message>
    <message>
        <source>超出映像檔的範圍。</source>
        <translation>lies beyond the end of the image.</translation>
    </message>
    <message>
        <source>出現不只一次（目錄迴圈）。</source>
        <translation>appears more than once (a loop of folders).</translation>
    </message>
    <message>
        <source>大得不像光碟上的目錄。</source>
        <translation>is too large for a folder of a disc.</translation>
    </message>
    <message>
        <source>無法讀取。</source>
        <translation>cannot be read.</translation>
    </message>
    <message>
        <source>光碟映像檔已損壞：目錄多得不像一片光碟，讀取目錄所需的時間超過讀取整個映像檔。</source>
        <translation>The disc image is damaged: it has more folders than a disc could, and reading them would take longer than reading the whole image.</translation>
    </message>
    <message>
        <source>光碟映像檔已損壞：目錄 %1 </source>
        <translation>The disc image is damaged: the folder %1 </translation>
    </message>
</context>
<context>
    <name>FolderText</name>
    <message>
        <source>請輸入安裝目錄。</source>
        <translation>Type the install folder.</translation>
    </message>
    <message>
        <source>安裝目錄不可含有下列字元：&quot; * ? &lt; &gt; | 或控制字元。</source>
        <translation>The install folder cannot hold these characters: &quot; * ? &lt; &gt; | or control characters.</translation>
    </message>
    <message>
        <source>安裝目錄必須是完整的路徑，例如 C:\Nimbrell。</source>
        <translation>The install folder must be a full path, such as C:\Nimbrell.</translation>
    </message>
    <message>
        <source>安裝目錄不可含有「..」，請直接輸入要安裝的目錄，例如 C:\Nimbrell。</source>
        <translation>The install folder cannot hold &quot;..&quot;: type the folder to install to itself, such as C:\Nimbrell.</translation>
    </message>
    <message>
        <source>以 / 或 ~ 開頭的安裝目錄不可含有「\」，請用 / 分隔目錄名稱。</source>
        <translation>An install folder that starts with / or ~ cannot hold &quot;\&quot;: separate folder names with /.</translation>
    </message>
    <message>
        <source>找不到磁碟機 %1，請安裝至其它磁碟機。</source>
        <translation>The drive %1 was not found; install to another drive.</translation>
    </message>
</context>
<context>
    <name>FuseTreeMount</name>
    <message>
        <source>無法把光碟映像檔掛載到 %1（%2）</source>
        <translation>cannot mount the disc image on %1 (%2)</translation>
    </message>
    <message>
        <source>無法卸載 %1 的光碟映像檔（%2）</source>
        <translation>cannot unmount the disc image from %1 (%2)</translation>
    </message>
    <message>
        <source>光碟映像檔的資料夾 %1 無法讀取</source>
        <translation>the disc image&apos;s folder %1 cannot be read</translation>
    </message>
</context>
<context>
    <name>ImageFolderCopy</name>
    <message>
        <source>無法把光碟映像檔中的 %1 目錄複製到「%2」，請檢查光碟映像檔及磁碟後再試一次。</source>
        <translation>Cannot copy the folder %1 of the disc image to &quot;%2&quot;; check the disc image and the disk, then try again.</translation>
    </message>
</context>
<context>
    <name>IniRegistry</name>
    <message>
        <source>無法寫入安裝記錄檔 %1：%2。請檢查它所在目錄的寫入權限後再試一次。</source>
        <translation>Cannot write the install record file %1: %2. Check that its folder can be written to, then try again.</translation>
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
    <name>InstallLog</name>
    <message>
        <source>安裝紀錄檔 %1 無法讀取：%2</source>
        <translation>The install log %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>安裝紀錄檔 %1 列出的 %2 不在安裝程式寫入的地方（安裝目錄、選單和圖示的資料夾、安裝程式的狀態資料夾），所以不依這份紀錄檢查或移除任何東西。</source>
        <translation>The install log %1 lists %2, which is not where the installer writes (the install folder, the folders of menus and icons, the installer&apos;s state folder), so nothing is checked or removed by that log.</translation>
    </message>
    <message>
        <source>安裝紀錄檔 %1 不屬於正在執行安裝程式的使用者，所以不依這份紀錄檢查或移除任何東西。</source>
        <translation>The install log %1 does not belong to the user running the installer, so nothing is checked or removed by that log.</translation>
    </message>
    <message>
        <source>內容不完整或不正確</source>
        <translation>its content is incomplete or wrong</translation>
    </message>
    <message>
        <source>無法開啟安裝目錄 %1：%2</source>
        <translation>cannot open the install folder %1: %2</translation>
    </message>
    <message>
        <source>%1 已經不是安裝時的那個目錄（它被換成了別的目錄或連結）</source>
        <translation>%1 is no longer the folder the game was installed in (another folder or a link took its place)</translation>
    </message>
</context>
<context>
    <name>InstallRecord</name>
    <message>
        <source>無法刪除安裝記錄</source>
        <translation>cannot delete the install record</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>
安裝沒有開始，沒有複製任何檔案。</source>
        <translation>
The install did not start; no file was copied.</translation>
    </message>
</context>
<context>
    <name>InstallRun</name>
    <message>
        <source>你的硬碟空間不夠，請試試一般安裝！</source>
        <translation>Your disk has not enough free space; try the typical install!</translation>
    </message>
    <message>
        <source>你的硬碟空間不夠，請移除一些程式或安裝至其它硬碟</source>
        <translation>Your disk has not enough free space; remove some programs or install to another disk</translation>
    </message>
    <message>
        <source>無法取得「%1」所在磁碟的可用空間，請檢查目錄名稱或安裝至其它磁碟機。</source>
        <translation>Cannot find the free space of the disk that holds &quot;%1&quot;; check the folder name or install to another drive.</translation>
    </message>
    <message>
        <source>無法建立目錄「%1」，請檢查目錄名稱或安裝至其它目錄。</source>
        <translation>Cannot make the folder &quot;%1&quot;; check the folder name or install to another folder.</translation>
    </message>
    <message numerus="yes">
        <source>有 %n 個檔案無法安裝，安裝沒有完成。請騰出磁碟空間或檢查光碟後，再按「確     定」重新安裝。</source>
        <translation>
            <numerusform>%n file could not be installed, so the install is not complete. Free some disk space or check the disc, then install again.</numerusform>
            <numerusform>%n files could not be installed, so the install is not complete. Free some disk space or check the disc, then install again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>磁碟空間不夠，還有 %n 個檔案沒有安裝，安裝沒有完成。請騰出磁碟空間後，再按「確     定」重新安裝。</source>
        <translation>
            <numerusform>The disk is full: %n file was not installed, so the install is not complete. Free some disk space, then install again.</numerusform>
            <numerusform>The disk is full: %n files were not installed, so the install is not complete. Free some disk space, then install again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>無法寫入目錄「%1」，還有 %n 個檔案沒有安裝，安裝沒有完成。請檢查目錄的寫入權限或安裝至其它目錄後，再按「確     定」重新安裝。</source>
        <translation>
            <numerusform>Cannot write to the folder &quot;%1&quot;: %n file was not installed, so the install is not complete. Check that the folder can be written to or choose another folder, then install again.</numerusform>
            <numerusform>Cannot write to the folder &quot;%1&quot;: %n files were not installed, so the install is not complete. Check that the folder can be written to or choose another folder, then install again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>讀不到光碟，還有 %n 個檔案沒有安裝，安裝沒有完成。請檢查光碟後，再按「確     定」重新安裝。</source>
        <translation>
            <numerusform>The disc cannot be read: %n file was not installed, so the install is not complete. Check the disc, then install again.</numerusform>
            <numerusform>The disc cannot be read: %n files were not installed, so the install is not complete. Check the disc, then install again.</numerusform>
        </translation>
    </message>
    <message>
        <source>無法寫入安裝紀錄檔「%1」，安裝沒有完成。請檢查磁碟後再試一次。</source>
        <translation>Cannot write the install log &quot;%1&quot;, so the install is not complete. Check the disk, then try again.</translation>
    </message>
    <message>
        <source>無法將安裝的檔案寫入磁碟，安裝沒有完成。請檢查磁碟後再試一次。</source>
        <translation>Cannot write the installed files to the disk, so the install is not complete. Check the disk, then try again.</translation>
    </message>
    <message numerus="yes">
        <source>有 %n 個檔案無法從光碟讀取，沒有安裝，遊戲可能缺少這些檔案。請準備一份完好的遊戲光碟（另一片光碟或光碟映像檔），執行 orvek-setup --repair 安裝這些檔案。</source>
        <translation>
            <numerusform>%n file could not be read from the disc and was not installed; the game may need it. With a good copy of the game&apos;s disc (another disc, or a disc image), run orvek-setup --repair to install it.</numerusform>
            <numerusform>%n files could not be read from the disc and were not installed; the game may need them. With a good copy of the game&apos;s disc (another disc, or a disc image), run orvek-setup --repair to install them.</numerusform>
        </translation>
    </message>
    <message>
        <source>無法建立目錄「%1」：磁碟是唯讀的。請安裝至其它磁碟機。</source>
        <translation>Cannot make the folder &quot;%1&quot;: the disk is read-only. Install to another drive.</translation>
    </message>
    <message>
        <source>無法建立目錄「%1」：沒有寫入權限。請檢查目錄的權限或安裝至其它目錄。</source>
        <translation>Cannot make the folder &quot;%1&quot;: permission denied. Check the folder&apos;s permissions or install to another folder.</translation>
    </message>
    <message>
        <source>無法建立目錄「%1」：磁碟空間不夠。請騰出磁碟空間或安裝至其它磁碟機。</source>
        <translation>Cannot make the folder &quot;%1&quot;: the disk is full. Free some space or install to another drive.</translation>
    </message>
    <message>
        <source>無法建立目錄「%1」：路徑中有同名的檔案。請安裝至其它目錄。</source>
        <translation>Cannot make the folder &quot;%1&quot;: a file stands in its path. Install to another folder.</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>安裝程式已經在執行中！</source>
        <translation>The installer is running already!</translation>
    </message>
    <message>
        <source>無法建立安裝程式的鎖定檔 %1（%2），請檢查這個目錄的權限。</source>
        <translation>Cannot make the installer&apos;s lock file %1 (%2); check the permissions of its folder.</translation>
    </message>
</context>
<context>
    <name>KeyFile</name>
    <message>
        <source>無法寫入鍵盤設定檔 </source>
        <translation>Cannot write the key file </translation>
    </message>
    <message>
        <source>鍵盤設定已儲存，但無法寫入安裝紀錄檔 %1，移除遊戲時可能會留下它</source>
        <translation>The key settings were saved, but the install log %1 could not be written; removing the game may leave the key file behind</translation>
    </message>
    <message>
        <source>找不到安裝目錄，無法儲存鍵盤設定</source>
        <translation>The install folder cannot be found; the key settings cannot be saved</translation>
    </message>
    <message>
        <source>按鍵選擇無效，無法儲存鍵盤設定</source>
        <translation>The chosen keys are not valid; the key settings cannot be saved</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>找不到資料夾 %1，無法啟動程式</source>
        <translation>The folder %1 was not found; the program cannot be started</translation>
    </message>
    <message>
        <source>在資料夾 %1 中找不到程式 %2</source>
        <translation>The program %2 was not found in the folder %1</translation>
    </message>
    <message>
        <source>找不到 Wine，無法執行 Windows 程式 %1，請先安裝 Debian 套件 wine（以 root 執行 apt-get install wine）</source>
        <translation>Wine was not found, so the Windows program %1 cannot run; install the Debian package wine first (as root: apt-get install wine)</translation>
    </message>
    <message>
        <source>%1 是 32 位元的 Windows 程式，但這台電腦的 Wine 沒有 32 位元的部分（wine32），請以 root 執行 dpkg --add-architecture i386、apt-get update 與 apt-get install wine32:i386</source>
        <translation>%1 is a 32-bit Windows program, but this computer&apos;s Wine lacks its 32-bit part (wine32); as root, run dpkg --add-architecture i386, apt-get update and apt-get install wine32:i386</translation>
    </message>
    <message>
        <source>%1 是 32 位元的 Windows 程式，但這台電腦無法執行 32 位元程式（系統核心不支援，或缺少 wine32 所需的程式庫），請確認核心支援 32 位元程式，並以 root 執行 dpkg --add-architecture i386 與 apt-get install wine32:i386</source>
        <translation>%1 is a 32-bit Windows program, but this computer cannot run 32-bit programs (the kernel does not support them, or libraries wine32 needs are missing); make sure the kernel supports 32-bit programs and, as root, run dpkg --add-architecture i386 and apt-get install wine32:i386</translation>
    </message>
    <message>
        <source>無法啟動程式 %1</source>
        <translation>Cannot start the program %1</translation>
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
    <message>
        <source>（沒有回應）</source>
        <translation> (not answering)</translation>
    </message>
    <message>
        <source>這個地方沒有回應，可能在已斷線的網路磁碟上，無法當作遊戲光碟：
%1</source>
        <translation>This place does not answer (it may be on a network disk that is disconnected), so it cannot be the game&apos;s disc:
%1</translation>
    </message>
</context>
<context>
    <name>MediumOverlap</name>
    <message>
        <source>遊戲光碟所在的目錄「%1」和安裝目錄「%2」是同一個目錄，或一個在另一個裡面，不能把遊戲安裝到光碟裡，請安裝至其它目錄。</source>
        <translation>The folder of the game&apos;s disc, &quot;%1&quot;, and the install folder, &quot;%2&quot;, are the same folder or one is inside the other; the game cannot be installed into its disc, so install to another folder.</translation>
    </message>
    <message>
        <source>遊戲光碟所在的目錄「%1」和安裝目錄「%2」是同一個目錄，或一個在另一個裡面，不能從安裝的檔案修復它們自己，沒有修復任何檔案。請在命令列指定遊戲光碟所在的目錄。</source>
        <translation>The folder of the game&apos;s disc, &quot;%1&quot;, and the install folder, &quot;%2&quot;, are the same folder or one is inside the other; installed files cannot repair themselves, so nothing was repaired. Name the folder of the game&apos;s disc on the command line.</translation>
    </message>
</context>
<context>
    <name>MenuRemoval</name>
    <message>
        <source>程式集 %1 還有其他項目</source>
        <translation>the group %1 holds other entries</translation>
    </message>
    <message>
        <source>選單檔無法讀取</source>
        <translation>the menu file cannot be read</translation>
    </message>
    <message>
        <source>選單檔無法改寫</source>
        <translation>the menu file cannot be rewritten</translation>
    </message>
    <message>
        <source>項目未能移除，仍列在程式集 %1 中</source>
        <translation>the entry could not be removed and is still listed in the group %1</translation>
    </message>
</context>
<context>
    <name>Play</name>
    <message>
        <source>無法啟動遊戲：找不到安裝目錄 </source>
        <translation>Cannot start the game: the install folder was not found: </translation>
    </message>
    <message>
        <source>正在準備 Wine，第一次執行需要一些時間…</source>
        <translation>Preparing Wine; the first time takes a while…</translation>
    </message>
    <message>
        <source>遊戲已經在執行中！</source>
        <translation>The game is running already!</translation>
    </message>
    <message>
        <source>遊戲尚未安裝，請先執行 orvek-setup 安裝遊戲</source>
        <translation>The game is not installed; run orvek-setup to install it first</translation>
    </message>
    <message>
        <source>請以 orvek-setup --play 映像檔 指出它在哪裡，或以完整安裝重新安裝遊戲（會複製影片）。遊戲將在沒有光碟的情況下啟動。</source>
        <translation> Say where it is with orvek-setup --play IMAGE, or install the game again with the full install (which copies the films). The game will start without its disc.</translation>
    </message>
    <message>
        <source>找不到遊戲光碟的映像檔 %1。</source>
        <translation>The image of the game&apos;s disc, %1, was not found.</translation>
    </message>
    <message>
        <source>映像檔 %1 不是安裝遊戲時的光碟。</source>
        <translation>The image %1 is not the disc the game was installed from.</translation>
    </message>
    <message>
        <source>這台電腦沒有 FUSE（缺少 %1），無法把光碟映像檔當作光碟機。請以 root 執行 apt-get install fuse3。遊戲將在沒有光碟的情況下啟動。</source>
        <translation>This computer has no FUSE (%1 is missing), so the disc image cannot serve as a CD drive. As root, run apt-get install fuse3. The game will start without its disc.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>。遊戲將在沒有光碟的情況下啟動。</source>
        <translation>. The game will start without its disc.</translation>
    </message>
    <message>
        <source>上次執行遊戲時留下的光碟無法移除：%1</source>
        <translation>The disc the game&apos;s last run left cannot be taken away: %1</translation>
    </message>
    <message>
        <source>無法建立資料夾 %1</source>
        <translation>cannot make the folder %1</translation>
    </message>
</context>
<context>
    <name>ProcessRunner</name>
    <message>
        <source>找不到程式 %1</source>
        <translation>the program %1 was not found</translation>
    </message>
    <message>
        <source>無法啟動 %1</source>
        <translation>cannot start %1</translation>
    </message>
    <message>
        <source>%1 在 %2 秒內沒有結束，已強制停止</source>
        <translation>%1 did not end within %2 s and was stopped</translation>
    </message>
    <message>
        <source>%1 意外中止</source>
        <translation>%1 ended unexpectedly</translation>
    </message>
    <message>
        <source>%1 執行失敗（結束代碼 %2）</source>
        <translation>%1 failed (exit code %2)</translation>
    </message>
</context>
<context>
    <name>RecordInstall</name>
    <message numerus="yes">
        <source>無法寫入安裝記錄：%1。
已移除這次複製的 %n 個檔案，遊戲沒有安裝。解決上述問題後請再安裝一次。</source>
        <translation>
            <numerusform>Cannot write the install record: %1.
The %n file this install copied was removed; the game is not installed. Once the above is solved, install again.</numerusform>
            <numerusform>Cannot write the install record: %1.
The %n files this install copied were removed; the game is not installed. Once the above is solved, install again.</numerusform>
        </translation>
    </message>
    <message>
        <source>無法寫入安裝記錄：%1。
遊戲沒有安裝，但這次複製的下列檔案無法移除，請自行刪除：%2</source>
        <translation>Cannot write the install record: %1.
The game is not installed, but these files this install copied could not be removed; please delete them: %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>無法寫入安裝記錄：%1。
遊戲沒有安裝，複製的檔案留在「%2」。</source>
        <translation>Cannot write the install record: %1.
The game is not installed; the copied files stay in &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>RemoveInstall</name>
    <message>
        <source>唯讀檔案：使用者已將它設為防寫，所以保留</source>
        <translation>read-only: the user made it so, so it stays</translation>
    </message>
    <message>
        <source>這個名稱現在是資料夾，不是安裝的檔案，所以保留</source>
        <translation>this name is now a folder, not the installed file, so it stays</translation>
    </message>
    <message>
        <source>這個名稱現在是檔案，不是安裝的資料夾，所以保留</source>
        <translation>this name is now a file, not the installed folder, so it stays</translation>
    </message>
    <message>
        <source>這是連結，不會跟隨；它所指向的檔案都保留</source>
        <translation>a link, which is not followed; what it leads to stays</translation>
    </message>
    <message>
        <source>資料夾裡還有不是安裝程式放入的東西，所以保留</source>
        <translation>the folder holds things the installer did not put there, so it stays</translation>
    </message>
    <message>
        <source>這是使用者的主資料夾或其上層資料夾，永不移除</source>
        <translation>the user&apos;s home folder or a folder above it, never removed</translation>
    </message>
    <message>
        <source>安裝之後已被更改，所以保留</source>
        <translation>changed since the install, so it stays</translation>
    </message>
    <message>
        <source>安裝目錄不是絕對路徑</source>
        <translation>the install folder is no absolute path</translation>
    </message>
</context>
<context>
    <name>Repair</name>
    <message>
        <source>安裝目錄 %1 已不存在，沒有可以修復的檔案，請重新安裝。</source>
        <translation>The install folder %1 no longer exists, so there are no files to repair; install the game again.</translation>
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
    <name>Shortcuts</name>
    <message>
        <source>無法與程式管理員連線</source>
        <translation>Cannot connect to the Program Manager</translation>
    </message>
    <message>
        <source>無法開啟程式集 Corvath</source>
        <translation>Cannot open the group Corvath</translation>
    </message>
    <message>
        <source>無法製作檔案</source>
        <translation>Cannot make the file</translation>
    </message>
    <message>
        <source>選單項目已建立，但無法寫入安裝紀錄檔 %1，移除遊戲時可能會留下它</source>
        <translation>The menu entry was made, but the install log %1 could not be written; removing the game may leave the entry behind</translation>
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
        <source>遊戲正在執行，沒有移除任何東西。請先結束遊戲，再移除一次。</source>
        <translation>The game is running; nothing was removed. Quit the game, then remove it again.</translation>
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
<context>
    <name>WineGameHost</name>
    <message>
        <source>無法建立 Wine 的設定資料夾 %1：%2</source>
        <translation>cannot make Wine&apos;s folder %1: %2</translation>
    </message>
    <message>
        <source>Wine 的磁碟機代號 D: 到 Y: 都已使用，沒有可給光碟的代號</source>
        <translation>Wine&apos;s drive letters D: to Y: are all taken; none is left for the disc</translation>
    </message>
    <message>
        <source>無法建立磁碟機連結 %1（%2）</source>
        <translation>cannot make the drive link %1 (%2)</translation>
    </message>
    <message>
        <source>無法在 Wine 的登錄中把 %1: 設為光碟機：%2</source>
        <translation>cannot make %1: a CD drive in Wine&apos;s registry: %2</translation>
    </message>
    <message>
        <source>無法讀取 Wine 登錄中的磁碟機類型：%1</source>
        <translation>cannot read the drive types in Wine&apos;s registry: %1</translation>
    </message>
    <message>
        <source>無法移除磁碟機連結 %1（%2）</source>
        <translation>cannot remove the drive link %1 (%2)</translation>
    </message>
    <message>
        <source>無法啟動程式 %1（%2）</source>
        <translation>cannot start the program %1 (%2)</translation>
    </message>
</context>
<context>
    <name>WineOrIniRegistry</name>
    <message>
        <source>安裝記錄已寫入 Wine，但無法從 %1 刪除舊的記錄</source>
        <translation>the install record was written to Wine, but the old record could not be deleted from %1</translation>
    </message>
    <message>
        <source>無法寫入 %1</source>
        <translation>cannot write %1</translation>
    </message>
</context>
<context>
    <name>WineRecord</name>
    <message>
        <source>Wine 資料夾 %1 沒有通往「%2」的磁碟機，安裝記錄無法寫入 Wine 的登錄資料。請用 winecfg 在「磁碟機」頁加上通往這個目錄的磁碟機（例如指向 / 的 Z:）後再試一次。</source>
        <translation>The Wine folder %1 has no drive leading to &quot;%2&quot;, so the install record cannot be written to Wine&apos;s registry. With winecfg, add a drive leading to that folder on the &quot;Drives&quot; page (for example Z: for /), then try again.</translation>
    </message>
</context>
<context>
    <name>WineRegistry</name>
    <message>
        <source>無法寫入 Wine 的登錄資料（%1）：%2</source>
        <translation>cannot write Wine&apos;s registry (%1): %2</translation>
    </message>
    <message>
        <source>這個 Wine 資料夾還沒有登錄檔 system.reg</source>
        <translation>this Wine folder has no registry file system.reg yet</translation>
    </message>
</context>
</TS>
