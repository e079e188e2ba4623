#include "app/application.h"
#include "app/message_box.h"
#include "app/tform1.h"
#include "platform/linux/ini_registry.h"
#include "platform/linux/proc_snapshot.h"
#include "platform/linux/qprocess_runner.h"
#include "platform/linux/shell_launcher.h"
#include "platform/linux/statvfs_volume.h"
#include "platform/linux/wine_or_ini_registry.h"
#include "platform/linux/xdg_menu_service.h"

int main(int argc, char** argv) {
    Application app(argc, argv);

    ProcSnapshot processes;
    const DriveMap drives = DriveMap::fromEnvironment();
    QProcessRunner runner;
    WineRegistry prefixRegistry(drives.prefix(), runner);
    IniRegistry iniRegistry(IniRegistry::defaultPath());
    WineOrIniRegistry registry(prefixRegistry, iniRegistry);
    ShellLauncher launcher(drives.prefix(), runner);
    XdgMenuService shortcuts = XdgMenuService::fromEnvironment();
    StatvfsVolume volume;
    MessageErrorBox errors(app);
    const Services services{processes, registry, launcher, shortcuts, volume, drives, errors, app};

    TForm1 form(services);
    form.fitToAvailableArea();
    form.show();
    form.activateWindow();
    return app.exec();
}
