#include "app/window_module.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#ifndef ORVEK_WINDOW_MODULE
#error "ORVEK_WINDOW_MODULE, the installed module's path, comes from CMakeLists.txt"
#endif

QString Window_Module_Path(const QString& programFolder, const QString& installedModule) {
    // A relative folder (the program's own path unknown) would be the working folder's.
    if (QDir::isAbsolutePath(programFolder) &&
        QFileInfo(programFolder + QStringLiteral("/CMakeCache.txt")).isFile())
        return programFolder + '/' + QFileInfo(installedModule).fileName();
    return installedModule;
}

QString Own_Window_Module_Path() {
    // The program itself, whatever name or link it was started by.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return Window_Module_Path(QFileInfo(program).path(), QString::fromUtf8(ORVEK_WINDOW_MODULE));
}

WindowEntry Load_Window_Entry(const QString& path, QString* error) {
    // Never closed: the window's Qt libraries and their threads stay until the program ends.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        *error = QStringLiteral("orvek-setup: the window cannot be loaded: %1")
                     .arg(QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    void* entry = dlsym(module, WindowEntryName);
    if (!entry) {
        *error = QStringLiteral("orvek-setup: %1 is not the window's module: %2")
                     .arg(path, QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    return reinterpret_cast<WindowEntry>(entry);
}
