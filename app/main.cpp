#include "app/application.h"
#include "app/message_box.h"
#include "app/tform1.h"
#include "platform/linux/flock_instance_lock.h"
#include "platform/linux/ini_registry.h"
#include "platform/linux/proc_snapshot.h"
#include "platform/linux/shell_launcher.h"
#include "platform/linux/statvfs_volume.h"
#include "platform/linux/xdg_menu_service.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    FlockInstanceLock instanceLock(FlockInstanceLock::defaultPath());
    if (QString error; !instanceLock.take(&error)) {
        MessageErrorBox(app).show(error);
        return 1;
    }

    ProcSnapshot processes;
    IniRegistry registry(IniRegistry::defaultPath());
    ShellLauncher launcher;
    XdgMenuService shortcuts = XdgMenuService::fromEnvironment();
    StatvfsVolume volume;
    MessageErrorBox errors(app);
    const Services services{
        processes, registry, launcher, shortcuts, volume, DriveMap::fromEnvironment(), errors, app};

    TForm1 form(services);
    form.fitToAvailableArea();
    form.show();
    form.activateWindow();
    return app.exec();
}
