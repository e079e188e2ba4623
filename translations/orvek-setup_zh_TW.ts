<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>CommandLine</name>
    <message>
        <source>--size is typical or full, not &apos;%1&apos;</source>
        <translation>--size 只能是 typical 或 full，不是「%1」</translation>
    </message>
    <message>
        <source>the install folder is empty</source>
        <translation>安裝目錄是空的</translation>
    </message>
    <message>
        <source>--keys takes four keys out of 1-9 and A-Z, not &apos;%1&apos;</source>
        <translation>--keys 要四個 1-9 或 A-Z 的按鍵，不是「%1」</translation>
    </message>
    <message>
        <source>--keys takes four keys (up, down, left, right), not %1</source>
        <translation>--keys 要四個按鍵（上、下、左、右），不是 %1 個</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>顯示這份說明後結束</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>顯示版本後結束</translation>
    </message>
    <message>
        <source>install without a window or questions (needs no display)</source>
        <translation>不開視窗、不詢問地安裝（不需要顯示器）</translation>
    </message>
    <message>
        <source>with --install: typical (the default) or full</source>
        <translation>配合 --install：typical（預設）或 full</translation>
    </message>
    <message>
        <source>with --install: the install folder (default C:\Nimbrell)</source>
        <translation>配合 --install：安裝目錄（預設 C:\Nimbrell）</translation>
    </message>
    <message>
        <source>with --install: keys for up, down, left, right, e.g. 8,2,4,6</source>
        <translation>配合 --install：上、下、左、右的按鍵，例如 8,2,4,6</translation>
    </message>
    <message>
        <source>copy again what --verify finds missing or changed</source>
        <translation>從光碟重新複製 --verify 發現已不存在或已被更改的檔案</translation>
    </message>
    <message>
        <source>check the installed files against the install log</source>
        <translation>依安裝紀錄檔檢查安裝的檔案</translation>
    </message>
    <message>
        <source>remove the installed game, its menu entry and record</source>
        <translation>移除已安裝的遊戲、它的選單項目和安裝紀錄</translation>
    </message>
    <message>
        <source>with --uninstall: remove without asking (needs no display)</source>
        <translation>配合 --uninstall：不詢問就移除（不需要顯示器）</translation>
    </message>
    <message>
        <source>play the game, its disc image (or MEDIUM) serving as its CD</source>
        <translation>啟動遊戲，以它的光碟映像檔（或 MEDIUM）當作光碟</translation>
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
        <translation>用法：orvek-setup [MEDIUM]
      orvek-setup --install [--size=typical|full] [--folder=FOLDER]
                  [--keys=UP,DOWN,LEFT,RIGHT] [MEDIUM]
      orvek-setup --repair [MEDIUM]
      orvek-setup --verify
      orvek-setup --uninstall [--yes]
      orvek-setup --play [MEDIUM]
      orvek-setup -h | --help | --version
</translation>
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
        <translation>
從遊戲的發行光碟安裝這個 Windows 95 遊戲，以 Wine 執行：把遊戲複製到您輸入的
目錄，寫入安裝紀錄，儲存四個方向鍵，並把遊戲加入應用程式選單。遊戲已經安裝時，
可以啟動遊戲、變更按鍵設定，或執行光碟上的 DirectX 安裝程式。

遊戲在 Wine 下執行，是 32 位元程式，需要 Wine 的 32 位元部分；在 amd64 上，wine
套件不會帶來這個部分：
  dpkg --add-architecture i386 &amp;&amp; apt update &amp;&amp; apt install wine32:i386

MEDIUM 是光碟的目錄（例如 /media/me/NIMBRELL），或直接讀取的光碟映像檔：ISO
映像檔（.iso）、BIN/CUE 一組（指定 .cue）或單獨的 .bin。沒有指定時，目前的目錄
有 VOK.EXE 就是光碟，否則找已掛載、有 VOK.EXE 的光碟；找不到或找到不只一片時，
要用到光碟的動作才會詢問。

--install 做和視窗一樣的安裝，不詢問任何事：視窗會以訊息框顯示的訊息，在標準
錯誤輸出成為一行。沒有 --keys 就不寫入按鍵檔。進度輸出到標準輸出：在終端機上是
原地更新的一行，否則每秒一行。--repair 從光碟重新複製 --verify 發現已不存在或
已被更改的檔案。

--verify 把安裝寫入的每個檔案和安裝紀錄檔裡的大小與 XXH3-128 雜湊值比較
（$XDG_STATE_HOME/orvek-setup/install-log.json，預設 ~/.local/state），每個已被
更改、已不存在或無法讀取的檔案印出一行，再印出摘要。--verify 和 --uninstall
只在終端機上顯示進度。

--play 像選單項目一樣啟動已安裝的遊戲。從光碟映像檔安裝的遊戲，執行時映像檔會
成為 Wine 的光碟機（FUSE，fuse3 套件）；MEDIUM 可以指定另一個映像檔，或已掛載
光碟的目錄。

結束狀態：0 完成；1 拒絕或失敗（失敗的安裝不留下紀錄）；2 用法錯誤；23 已安裝，
但缺少光碟無法提供的檔案；被訊號中斷時為 128 加訊號編號（Ctrl+C 為 130）。

選項：
</translation>
    </message>
    <message>
        <source>Try &apos;orvek-setup --help&apos; for more information.
</source>
        <translation>執行「orvek-setup --help」可以看到更多說明。
</translation>
    </message>
    <message>
        <source>%1 takes no argument, but &apos;%2&apos; follows it</source>
        <translation>%1 不接受參數，但後面有「%2」</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 orvek-setup maintainers
License: all rights reserved. No licence has been granted yet: the program
may be installed and used, but not redistributed.
</source>
        <translation>Copyright (C) 2026 orvek-setup maintainers
授權：保留所有權利。目前還沒有授予任何授權：本程式可以安裝和使用，
但不可以再散布。
</translation>
    </message>
    <message>
        <source>orvek-setup: cannot write to standard output: %1
</source>
        <translation>orvek-setup: 無法寫入標準輸出：%1
</translation>
    </message>
    <message>
        <source>--install, --repair, --verify, --uninstall and --play cannot be combined</source>
        <translation>--install、--repair、--verify、--uninstall 和 --play 不能一起使用</translation>
    </message>
    <message>
        <source>--yes is only for --uninstall</source>
        <translation>--yes 只能配合 --uninstall 使用</translation>
    </message>
    <message>
        <source>--size, --folder and --keys are only for --install</source>
        <translation>--size、--folder 和 --keys 只能配合 --install 使用</translation>
    </message>
    <message>
        <source>--uninstall takes no medium folder</source>
        <translation>--uninstall 不接受光碟目錄</translation>
    </message>
    <message>
        <source>--verify takes no medium folder</source>
        <translation>--verify 不接受光碟目錄</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>不明的選項「%1」</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 不接受值</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 需要一個值</translation>
    </message>
    <message>
        <source>only one medium folder can be given; &apos;%1&apos; is one too many</source>
        <translation>只能指定一個光碟目錄；「%1」是多出來的</translation>
    </message>
    <message>
        <source>the medium folder is empty</source>
        <translation>光碟目錄是空的</translation>
    </message>
</context>
<context>
    <name>ConsoleProgress</name>
    <message>
        <source>%1 of %2 MiB</source>
        <translation>%1 / %2 MiB</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 MiB/s</source>
        <translation>%1 MiB/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>剩 %1</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s), %1 MiB copied in %2 s (%3 MiB/s)</source>
        <translation>
            <numerusform>已複製 %n 個檔案，%1 MiB，費時 %2 秒（%3 MiB/s）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n file(s) missing</source>
        <translation>
            <numerusform>，缺少 %n 個檔案</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>install not complete: %n file(s) tried, %1 MiB written in %2 s</source>
        <translation>
            <numerusform>安裝沒有完成：試過 %n 個檔案，寫入 %1 MiB，費時 %2 秒</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CopyTemporary</name>
    <message>
        <source>無法刪除上次安裝留下的暫存檔「%1」，請檢查目錄後再試一次。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CueSheet</name>
    <message>
        <source>無法讀取這個 CUE 檔。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CUE 檔中沒有資料軌。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法解讀。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>之前沒有 FILE 行。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所指的檔案不在 CUE 檔所在的目錄內。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所指的檔案不是 BINARY 格式，不能存放資料軌。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>的資料軌沒有 INDEX 01。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>的資料軌之前，同一個檔案中有磁區大小不同的軌道，無法算出資料軌的位置。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CUE 檔第 %1 行「%2」</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所指的檔案 %1 不存在。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>的軌道格式 %1 無法讀取（可讀取 MODE1/2048、MODE1/2352、MODE2/2352）。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiscImage</name>
    <message>
        <source>無法讀取這個檔案。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這個檔案中沒有可以讀取的 ISO 9660 檔案系統。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超出映像檔的範圍。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出現不只一次（目錄迴圈）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大得不像光碟上的目錄。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法讀取。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光碟映像檔已損壞：目錄多得不像一片光碟，讀取目錄所需的時間超過讀取整個映像檔。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光碟映像檔已損壞：目錄 %1 </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderText</name>
    <message>
        <source>請輸入安裝目錄。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安裝目錄不可含有下列字元：&quot; * ? &lt; &gt; | 或控制字元。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安裝目錄必須是完整的路徑，例如 C:\Nimbrell。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安裝目錄不可含有「..」，請直接輸入要安裝的目錄，例如 C:\Nimbrell。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以 / 或 ~ 開頭的安裝目錄不可含有「\」，請用 / 分隔目錄名稱。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到磁碟機 %1，請安裝至其它磁碟機。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FuseTreeMount</name>
    <message>
        <source>無法把光碟映像檔掛載到 %1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法卸載 %1 的光碟映像檔（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光碟映像檔的資料夾 %1 無法讀取</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageFolderCopy</name>
    <message>
        <source>無法把光碟映像檔中的 %1 目錄複製到「%2」，請檢查光碟映像檔及磁碟後再試一次。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IniRegistry</name>
    <message>
        <source>無法寫入安裝記錄檔 %1：%2。請檢查它所在目錄的寫入權限後再試一次。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallCommand</name>
    <message>
        <source>The game is installed already in %1; nothing was copied. To install it again, remove it first (orvek-setup --uninstall).</source>
        <translation>遊戲已經安裝在 %1，沒有複製任何檔案。要重新安裝，請先移除（orvek-setup --uninstall）。</translation>
    </message>
    <message>
        <source>Interrupted by signal %1: the install is not complete, and nothing was recorded.</source>
        <translation>被訊號 %1 中斷，安裝沒有完成，沒有寫入安裝紀錄。</translation>
    </message>
    <message>
        <source>Signal %1 came once every game file was copied, so the install&apos;s last steps were done before stopping: the game is installed.</source>
        <translation>收到訊號 %1 時遊戲檔案已經全部複製，安裝的最後步驟做完才停止：遊戲已經安裝。</translation>
    </message>
    <message>
        <source>%1. Put a good install log back; where that cannot be done, move it away and run orvek-setup --uninstall: without a log, the removal goes by the game&apos;s file list.</source>
        <translation>%1。請換回完好的安裝紀錄檔；無法換回時，把它移到別處後再執行 orvek-setup --uninstall：沒有紀錄檔時，移除依遊戲的檔案清單進行。</translation>
    </message>
    <message>
        <source>The game is installed in %1.
Start it from the applications menu, or with: orvek-setup --play</source>
        <translation>遊戲已經安裝在 %1。
可以從應用程式選單啟動遊戲，或執行：orvek-setup --play</translation>
    </message>
</context>
<context>
    <name>InstallLog</name>
    <message>
        <source>安裝紀錄檔 %1 無法讀取：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安裝紀錄檔 %1 列出的 %2 不在安裝程式寫入的地方（安裝目錄、選單和圖示的資料夾、安裝程式的狀態資料夾），所以不依這份紀錄檢查或移除任何東西。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安裝紀錄檔 %1 不屬於正在執行安裝程式的使用者，所以不依這份紀錄檢查或移除任何東西。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>內容不完整或不正確</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法開啟安裝目錄 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已經不是安裝時的那個目錄（它被換成了別的目錄或連結）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallRecord</name>
    <message>
        <source>無法刪除安裝記錄</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
安裝沒有開始，沒有複製任何檔案。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallRun</name>
    <message>
        <source>你的硬碟空間不夠，請試試一般安裝！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>你的硬碟空間不夠，請移除一些程式或安裝至其它硬碟</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法取得「%1」所在磁碟的可用空間，請檢查目錄名稱或安裝至其它磁碟機。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法建立目錄「%1」，請檢查目錄名稱或安裝至其它目錄。</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>有 %n 個檔案無法安裝，安裝沒有完成。請騰出磁碟空間或檢查光碟後，再按「確     定」重新安裝。</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>磁碟空間不夠，還有 %n 個檔案沒有安裝，安裝沒有完成。請騰出磁碟空間後，再按「確     定」重新安裝。</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>無法寫入目錄「%1」，還有 %n 個檔案沒有安裝，安裝沒有完成。請檢查目錄的寫入權限或安裝至其它目錄後，再按「確     定」重新安裝。</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>讀不到光碟，還有 %n 個檔案沒有安裝，安裝沒有完成。請檢查光碟後，再按「確     定」重新安裝。</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>無法寫入安裝紀錄檔「%1」，安裝沒有完成。請檢查磁碟後再試一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法將安裝的檔案寫入磁碟，安裝沒有完成。請檢查磁碟後再試一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>有 %n 個檔案無法從光碟讀取，沒有安裝，遊戲可能缺少這些檔案。請準備一份完好的遊戲光碟（另一片光碟或光碟映像檔），執行 orvek-setup --repair 安裝這些檔案。</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>無法建立目錄「%1」：磁碟是唯讀的。請安裝至其它磁碟機。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法建立目錄「%1」：沒有寫入權限。請檢查目錄的權限或安裝至其它目錄。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法建立目錄「%1」：磁碟空間不夠。請騰出磁碟空間或安裝至其它磁碟機。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法建立目錄「%1」：路徑中有同名的檔案。請安裝至其它目錄。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>安裝程式已經在執行中！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法建立安裝程式的鎖定檔 %1（%2），請檢查這個目錄的權限。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyFile</name>
    <message>
        <source>無法寫入鍵盤設定檔 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鍵盤設定已儲存，但無法寫入安裝紀錄檔 %1，移除遊戲時可能會留下它</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到安裝目錄，無法儲存鍵盤設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按鍵選擇無效，無法儲存鍵盤設定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>找不到資料夾 %1，無法啟動程式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在資料夾 %1 中找不到程式 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到 Wine，無法執行 Windows 程式 %1，請先安裝 Debian 套件 wine（以 root 執行 apt-get install wine）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 是 32 位元的 Windows 程式，但這台電腦的 Wine 沒有 32 位元的部分（wine32），請以 root 執行 dpkg --add-architecture i386、apt-get update 與 apt-get install wine32:i386</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 是 32 位元的 Windows 程式，但這台電腦無法執行 32 位元程式（系統核心不支援，或缺少 wine32 所需的程式庫），請確認核心支援 32 位元程式，並以 root 執行 dpkg --add-architecture i386 與 apt-get install wine32:i386</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法啟動程式 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediumChoice</name>
    <message>
        <source>找不到遊戲光碟，下列地方都沒有 %1：
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;目前的目錄 %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;指定的光碟映像檔 %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;指定的目錄 %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;已掛載的光碟及 %1 下的磁碟：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>沒有
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;先前使用的目錄 %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>沒有回應的目錄可能在已斷線的網路磁碟上，已略過。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這個檔案不是可以讀取、含有 %1 的光碟映像檔，不是遊戲光碟：
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這個目錄沒有 %1，不是遊戲光碟：
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（沒有回應）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這個地方沒有回應，可能在已斷線的網路磁碟上，無法當作遊戲光碟：
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediumOverlap</name>
    <message>
        <source>遊戲光碟所在的目錄「%1」和安裝目錄「%2」是同一個目錄，或一個在另一個裡面，不能把遊戲安裝到光碟裡，請安裝至其它目錄。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>遊戲光碟所在的目錄「%1」和安裝目錄「%2」是同一個目錄，或一個在另一個裡面，不能從安裝的檔案修復它們自己，沒有修復任何檔案。請在命令列指定遊戲光碟所在的目錄。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MenuRemoval</name>
    <message>
        <source>程式集 %1 還有其他項目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選單檔無法讀取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選單檔無法改寫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>項目未能移除，仍列在程式集 %1 中</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Play</name>
    <message>
        <source>無法啟動遊戲：找不到安裝目錄 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在準備 Wine，第一次執行需要一些時間…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>遊戲已經在執行中！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>遊戲尚未安裝，請先執行 orvek-setup 安裝遊戲</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>請以 orvek-setup --play 映像檔 指出它在哪裡，或以完整安裝重新安裝遊戲（會複製影片）。遊戲將在沒有光碟的情況下啟動。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到遊戲光碟的映像檔 %1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>映像檔 %1 不是安裝遊戲時的光碟。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這台電腦沒有 FUSE（缺少 %1），無法把光碟映像檔當作光碟機。請以 root 執行 apt-get install fuse3。遊戲將在沒有光碟的情況下啟動。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>。遊戲將在沒有光碟的情況下啟動。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上次執行遊戲時留下的光碟無法移除：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法建立資料夾 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProcessRunner</name>
    <message>
        <source>找不到程式 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法啟動 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 在 %2 秒內沒有結束，已強制停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 意外中止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 執行失敗（結束代碼 %2）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordInstall</name>
    <message numerus="yes">
        <source>無法寫入安裝記錄：%1。
已移除這次複製的 %n 個檔案，遊戲沒有安裝。解決上述問題後請再安裝一次。</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>無法寫入安裝記錄：%1。
遊戲沒有安裝，但這次複製的下列檔案無法移除，請自行刪除：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法寫入安裝記錄：%1。
遊戲沒有安裝，複製的檔案留在「%2」。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoveInstall</name>
    <message>
        <source>唯讀檔案：使用者已將它設為防寫，所以保留</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這個名稱現在是資料夾，不是安裝的檔案，所以保留</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這個名稱現在是檔案，不是安裝的資料夾，所以保留</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這是連結，不會跟隨；它所指向的檔案都保留</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>資料夾裡還有不是安裝程式放入的東西，所以保留</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這是使用者的主資料夾或其上層資料夾，永不移除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安裝之後已被更改，所以保留</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安裝目錄不是絕對路徑</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Repair</name>
    <message>
        <source>安裝目錄 %1 已不存在，沒有可以修復的檔案，請重新安裝。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RepairCommand</name>
    <message>
        <source>Interrupted by signal %1: the repair is not complete.</source>
        <translation>被訊號 %1 中斷，修復沒有完成。</translation>
    </message>
    <message>
        <source>No install log was found: the game is not installed, and there are no files to repair.</source>
        <translation>沒有找到安裝紀錄檔，遊戲沒有安裝，沒有可以修復的檔案。</translation>
    </message>
    <message>
        <source>Nothing to repair: every installed file is as it was installed.</source>
        <translation>沒有需要修復的檔案：安裝的檔案都和安裝時相同。</translation>
    </message>
    <message>
        <source>%1 did not come from the game&apos;s disc and cannot be repaired.</source>
        <translation>%1 不是從遊戲光碟複製的，無法修復。</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>無法與程式管理員連線</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法開啟程式集 Corvath</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法製作檔案</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選單項目已建立，但無法寫入安裝紀錄檔 %1，移除遊戲時可能會留下它</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnattendedChecks</name>
    <message>
        <source>The game is running; nothing was done. Quit the game, then try again.</source>
        <translation>遊戲正在執行，沒有做任何事。請先結束遊戲，再試一次。</translation>
    </message>
    <message>
        <source>Name the folder or disc image of the game&apos;s disc on the command line.</source>
        <translation>請在命令列指定遊戲光碟所在的目錄或光碟映像檔。</translation>
    </message>
    <message>
        <source>More than one game disc was found: %1. Name the one to use on the command line.</source>
        <translation>找到不只一片遊戲光碟：%1。請在命令列指定要用的一片。</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>Uninstall</name>
    <message>
        <source>確定要移除安裝在「%1」的遊戲嗎？

遊戲檔案、鍵盤設定檔、選單項目和安裝記錄都會移除；您自己放進去的檔案（例如遊戲存檔）會保留。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>沒有找到安裝記錄：遊戲沒有安裝，沒有移除任何東西。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到安裝目錄「%1」所在的磁碟機，沒有移除任何東西。請檢查 Wine 的磁碟機設定後再試一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安裝記錄中的目錄「%1」不是完整的路徑，沒有可移除的檔案。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
沒有移除任何東西，安裝記錄保留。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法刪除安裝紀錄檔 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安裝記錄保留，解決上述問題後可以再移除一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安裝紀錄檔記載的安裝目錄「%1」已經不在那裡，沒有移除任何東西，安裝記錄和安裝紀錄檔都保留。
如果搬走了遊戲目錄，請把它搬回「%1」後再移除一次；如果已經刪除它，請把安裝紀錄檔 %2 移到別處後再移除一次（移除就依遊戲的檔案清單進行）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
請換回完好的安裝紀錄檔；無法換回時，把它移到別處後再移除一次（移除就依遊戲的檔案清單進行）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>已從「%1」移除 %n 個遊戲檔案。</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已移除 %n 個選單檔案和圖示。</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已移除 %n 個資料夾。</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>保留：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法移除：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已移除安裝記錄。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UninstallCommand</name>
    <message>
        <source>Removing %1/%2…</source>
        <translation>移除中 %1/%2 …</translation>
    </message>
    <message>
        <source>orvek-setup: cannot write the removal&apos;s report: %1</source>
        <translation>orvek-setup: 無法寫出移除報告：%1</translation>
    </message>
    <message>
        <source>遊戲正在執行，沒有移除任何東西。請先結束遊戲，再移除一次。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerifyCommand</name>
    <message>
        <source>%1 (changed since the install)</source>
        <translation>%1（安裝之後已被更改）</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1（已不存在）</translation>
    </message>
    <message>
        <source>%1 (cannot be read: %2)</source>
        <translation>%1（無法讀取：%2）</translation>
    </message>
    <message>
        <source>%1 (not installed, the disc could not give it: %2)</source>
        <translation>%1（安裝時無法從光碟讀取，沒有安裝：%2）</translation>
    </message>
    <message numerus="yes">
        <source>%1; the %n file(s) in it were not checked.</source>
        <translation>
            <numerusform>%1，裡面的 %n 個檔案沒有檢查。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The %n file(s) the install log lists are as they were installed.</source>
        <translation>
            <numerusform>安裝紀錄檔列出的 %n 個檔案都和安裝時相同。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 as installed</source>
        <translation>%1 個和安裝時相同</translation>
    </message>
    <message>
        <source>%1 changed since the install</source>
        <translation>%1 個安裝之後已被更改</translation>
    </message>
    <message>
        <source>%1 missing</source>
        <translation>%1 個已不存在</translation>
    </message>
    <message>
        <source>%1 unreadable</source>
        <translation>%1 個無法讀取</translation>
    </message>
    <message>
        <source>%1 not checked</source>
        <translation>%1 個沒有檢查</translation>
    </message>
    <message>
        <source>%1 not installed by the install</source>
        <translation>%1 個安裝時沒有安裝</translation>
    </message>
    <message numerus="yes">
        <source>The install log lists %n file(s): %1.</source>
        <translation>
            <numerusform>安裝紀錄檔列出 %n 個檔案：%1。</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <source>Files the install could not take from its disc need a good copy of the game&apos;s disc (another disc, or a disc image) for the repair.</source>
        <translation>安裝時沒有安裝的檔案，修復時需要一份完好的遊戲光碟（另一片光碟或光碟映像檔）。</translation>
    </message>
    <message>
        <source>To copy the missing and changed files again from the game&apos;s disc, run:</source>
        <translation>要從遊戲光碟重新複製已不存在或已被更改的檔案，請執行：</translation>
    </message>
    <message>
        <source>No install log at %1: the game is not installed, or was installed before it kept one; there are no files to check.</source>
        <translation>沒有找到安裝紀錄檔 %1：遊戲沒有安裝，或是在有安裝紀錄檔之前安裝的，沒有可以檢查的檔案。</translation>
    </message>
    <message>
        <source>Checking %1/%2…</source>
        <translation>檢查中 %1/%2 …</translation>
    </message>
    <message>
        <source>orvek-setup: cannot write the check&apos;s report: %1</source>
        <translation>orvek-setup: 無法寫出檢查結果：%1</translation>
    </message>
</context>
<context>
    <name>WineGameHost</name>
    <message>
        <source>無法建立 Wine 的設定資料夾 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wine 的磁碟機代號 D: 到 Y: 都已使用，沒有可給光碟的代號</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法建立磁碟機連結 %1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法在 Wine 的登錄中把 %1: 設為光碟機：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法讀取 Wine 登錄中的磁碟機類型：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法移除磁碟機連結 %1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法啟動程式 %1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WineOrIniRegistry</name>
    <message>
        <source>安裝記錄已寫入 Wine，但無法從 %1 刪除舊的記錄</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法寫入 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WineRecord</name>
    <message>
        <source>Wine 資料夾 %1 沒有通往「%2」的磁碟機，安裝記錄無法寫入 Wine 的登錄資料。請用 winecfg 在「磁碟機」頁加上通往這個目錄的磁碟機（例如指向 / 的 Z:）後再試一次。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WineRegistry</name>
    <message>
        <source>無法寫入 Wine 的登錄資料（%1）：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這個 Wine 資料夾還沒有登錄檔 system.reg</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
