#pragma once

#include <QStringList>

// The three file lists of the install, in their order, and the default install folder. The
// options screen's form definition, its hidden list boxes (ListBox1 core, ListBox2 music,
// ListBox3 video) and its folder box (Edit1), is their one source; every other place that
// needs them (the install run, the removal, the tests, the demo medium) reads them from there.
struct InstallLists {
    QStringList core, video, music;
    QString defaultFolder; // the folder text the options screen starts with (Edit1)
};

// The subfolder of the install folder that receives the music list.
inline const QString MusicFolder = QStringLiteral("Musics");

// The lists as the form definition carries them, read without building a widget. The form is
// compiled into the program, so this cannot fail at run time; a form without the three list
// boxes is a broken build and ends the program with a message naming the list box.
const InstallLists& Install_Lists();
