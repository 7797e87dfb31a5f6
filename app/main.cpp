// Kez Cards!: the start-up window, then the table window for the rest of the run.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

#include "engine/random.h"
#include "sound/sound_player.h"
#include "storage/data_files.h"
#include "ui/program/command_line.h"
#include "ui/program/demo_soak.h"
#include "ui/program/frm_montage.h"
#include "ui/base/language.h"
#include "ui/base/program_folder.h"
#include "ui/program/self_test.h"
#include "ui/base/session.h"
#include "ui/base/product.h"
#include "ui/table/table_window.h"

namespace {

#ifdef _WIN32
// A windowed program starts with no console. Run from a command prompt, its answers to
// --version, --help, --self-test and the demo's summary go to that prompt's console; a stream
// already sent to a file or a pipe stays there.
void useParentConsole() {
    auto sent = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
    };
    const bool outSent = sent(STD_OUTPUT_HANDLE);
    const bool errSent = sent(STD_ERROR_HANDLE);
    if ((outSent && errSent) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outSent && std::freopen("CONOUT$", "w", stdout) == nullptr) return;
    if (!errSent) (void)std::freopen("CONOUT$", "w", stderr);
}
#endif

// The command line as the program was given it, before any application object exists.
QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The help, the version or a mistake: answered with a bare core application, which needs no
// display.
int answerOnTheTerminal(int& argc, char** argv) {
    const QCoreApplication core(argc, argv);
    using kez::ui::pathText;
    // The help and the parser's mistakes already speak the language asked for.
    kez::ui::useLanguage(kez::ui::requestedLanguage(QCoreApplication::arguments()), kez::ui::programFolder());
    const kez::ui::CommandLine options = kez::ui::parseCommandLine(
        QCoreApplication::arguments(), {pathText(kez::ui::programFolder()), pathText(kez::ui::userDataFolder())});
    std::fputs(options.out.toLocal8Bit().constData(), stdout);
    std::fputs(options.err.toLocal8Bit().constData(), stderr);
    return options.exitCode;
}

// The installed icon, for window managers that take it from the window rather than from the
// desktop entry; a copy run from its build folder has none and keeps the default. Looking it
// up searches the icon theme's folders, so it waits until the first window (the resolution
// advice or the title) has been painted, and every window open then takes it. On Windows
// every window takes the icon built into the executable instead.
class IconAfterFirstPaint final : public QObject {
public:
    IconAfterFirstPaint() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                QApplication::setWindowIcon(QIcon::fromTheme(QGuiApplication::desktopFileName()));
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    useParentConsole();
#endif
    // The name decides the user's data folder: ~/.local/share/kez-cards on Linux,
    // %LOCALAPPDATA%\kez-cards on Windows.
    QCoreApplication::setApplicationName(QStringLiteral("kez-cards"));
    QCoreApplication::setApplicationVersion(kez::ui::productVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kezcards.KezCards"));

    // Whether the run ends on the terminal depends on the options alone, not on their
    // language or the folders the help names: read without an application object first, so
    // that a run that plays makes just the one, and loads its language once.
    const kez::ui::CommandLine options = kez::ui::parseCommandLine(argumentsOf(argc, argv), {});
    if (options.action == kez::ui::CommandLine::Action::Exit) return answerOnTheTerminal(argc, argv);

    QApplication app(argc, argv);
#ifndef Q_OS_WIN
    IconAfterFirstPaint icon;
#endif
    kez::ui::useLanguage(options.language, kez::ui::programFolder());
    kez::Mt19937Random random(kez::ui::seedFor(options));
    kez::ui::Session session;
    session.programFolder = kez::ui::programFolder();
    session.dataFolder = kez::storage::chooseDataFolder(session.programFolder, kez::ui::userDataFolder());

    if (options.action == kez::ui::CommandLine::Action::SelfTest) {
        QTextStream out(stdout);
        return kez::ui::runSelfTest(session, random, out);
    }

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    const bool demo = options.action == kez::ui::CommandLine::Action::Demo;
    // The demo games play without a pause: every wait lets pending events through once.
    auto* montage = new kez::ui::FrmMontage(session, random, screenSize, demo ? 0.0 : 1.0);
    if (demo) montage->setUnattended();

    // Main keeps the table window for the whole run; the start-up window goes once it has
    // handed over, and its window with it.
    std::unique_ptr<kez::ui::TableWindow> table;
    std::unique_ptr<kez::ui::DemoSoak> soak;
    QObject::connect(montage, &kez::ui::FrmMontage::tableShown, [&](kez::ui::TableWindow* shown) {
        table = montage->takeTable();
        montage->deleteLater();
        // The audio library, the device and the effects open on a thread of their own once the
        // table is on screen (and the sound is on): the start-up window never waits for them.
        shown->setSoundPlayer(kez::sound::makeSoundPlayer(session.programFolder, !shown->soundOn()));
        if (!demo) return;
        soak = std::make_unique<kez::ui::DemoSoak>(*shown, options.demoGames);
        soak->start();
    });
    if (!montage->start()) {
        delete montage;
        return 0;
    }
    return QApplication::exec();
}
