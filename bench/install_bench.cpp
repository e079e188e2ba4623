// Times one whole install run: the manifest of the form definition copied from a medium into a
// folder by Run_Install, with the options screen's own gauges painting on the platform that
// QT_QPA_PLATFORM names (offscreen for the benchmark).
//
// Usage: install_bench MEDIUM FOLDER [--typical] [--log LOG]
// With --log the run writes its install log to LOG, as the installer writes its own. Prints
// "install_seconds=<s> cpu_seconds=<s> files=<n>" on success: the run's wall time and the CPU
// time (user and system) the process spent meanwhile. Error boxes go to stderr and make it fail.
#include "app/application.h"
#include "app/window/form_controls.h"
#include "app/window/input_blocker.h"
#include "app/window/install_request.h"
#include "app/window/options_progress_view.h"
#include "install/install_run.h"
#include "platform/linux/statvfs_volume.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>
#include <ctime>

namespace {

double processCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

class PrintingErrorBox : public ErrorBox {
public:
    void show(const QString& message) override {
        std::fprintf(stderr, "error box: %s\n", qPrintable(message));
    }
};

} // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype logOption = args.indexOf("--log");
    if (args.size() < 3 || (logOption >= 0 && logOption + 1 >= args.size())) {
        std::fprintf(stderr, "usage: install_bench MEDIUM FOLDER [--typical] [--log LOG]\n");
        return 2;
    }
    Q_INIT_RESOURCE(resources);

    // The options screen as the installer shows it during a run, filling an 800 × 600 window.
    QWidget window;
    FormControls form{};
    form.Ui::TForm1::setupUi(&window);
    form.Ui::OptionsScreen::setupUi(form.Panel2);
    window.setFixedSize(800, 600);
    form.Panel2->setGeometry(0, 0, 800, 600);
    form.Panel2->show();
    window.show();
    QCoreApplication::processEvents();
    InputBlocker blocker(window);
    OptionsProgressView view(form, blocker);

    form.Edit1->setText(args[2]);
    form.RadioButton2->setChecked(!args.contains("--typical"));
    InstallRequest request = Install_Request_From_Form(form);
    if (logOption >= 0)
        request.logPath = args[logOption + 1];
    SharedState state;
    state.SourceDir = args[1];
    PrintingErrorBox errors;
    const StatvfsVolume volume;
    QElapsedTimer timer;
    const double cpuAtStart = processCpuSeconds();
    timer.start();
    const InstallOutcome outcome =
        Run_Install(state, request, view, errors, volume, DriveMap::fromEnvironment());
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpuSeconds = processCpuSeconds() - cpuAtStart;
    if (outcome != InstallOutcome::Copied)
        return 1;
    const qsizetype files =
        request.core.size() + request.music.size() + (request.full ? request.video.size() : 0);
    QTextStream(stdout) << "install_seconds=" << QString::number(seconds, 'f', 3)
                        << " cpu_seconds=" << QString::number(cpuSeconds, 'f', 3)
                        << " files=" << files << "\n";
    return 0;
}
