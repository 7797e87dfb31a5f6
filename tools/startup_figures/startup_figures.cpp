// Prints how long the program takes to put its first window on screen and how much resident
// memory it needs at most, each beside an empty Qt main window built with the same Qt,
// measured from outside the way a person would, on an X server of its own for each screen
// size:
//
//   build/tools/startup_figures/kez-startup-figures [--runs N] [--screen WxH]... [--games N]
//
// Start-up: an X client of this tool watches the root window for the creation and the first
// map of a window of the new process (SubstructureNotify) and times it from the exec; the
// process is ended at once. Memory: the resident memory of `kez --demo N` at its highest from
// the exec to its end, read from /proc every 0.2 s and from the kernel's high-water mark when
// it ends; the empty window's three seconds after its start. Both find a session bus of the
// tool's own, as on a desktop. The two programs take turns, so a busy moment of the machine falls on both alike,
// and each figure is the median of the runs. Everything runs in a copy of the program folder
// with a home of its own, so no data file of the build is touched.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Options {
    int runs = 7;
    int games = 2;
    std::vector<std::string> screens;
    fs::path program = KEZ_PROGRAM_DIR "/kez";
    fs::path empty = KEZ_EMPTY_WINDOW;
};

std::optional<Options> readOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--runs" && hasValue) o.runs = std::atoi(argv[++i]);
        else if (a == "--games" && hasValue) o.games = std::atoi(argv[++i]);
        else if (a == "--screen" && hasValue) o.screens.emplace_back(argv[++i]);
        else if (a == "--program" && hasValue) o.program = argv[++i];
        else if (a == "--empty" && hasValue) o.empty = argv[++i];
        else return std::nullopt;
    }
    if (o.screens.empty()) o.screens = {"1024x768", "1280x720"};
    for (const std::string& s : o.screens) {
        int w = 0, h = 0;
        if (std::sscanf(s.c_str(), "%dx%d", &w, &h) != 2 || w < 1 || h < 1) return std::nullopt;
    }
    if (o.runs < 1 || o.games < 1) return std::nullopt;
    return o;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    double a = 0, b = 0, c = 0;
    in >> a >> b >> c;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", a, b, c);
    return text;
}

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The environment of every child: this one's, on the given display, with a home of its own.
std::vector<std::string> childEnvironment(const std::string& display, const std::string& bus, const fs::path& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "DISPLAY" || name == "DBUS_SESSION_BUS_ADDRESS" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM" || name == "HOME" ||
            name == "XAUTHORITY" || (name.rfind("XDG_", 0) == 0 && name.size() > 5 &&
                                     name.compare(name.size() - 5, 5, "_HOME") == 0))
            continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_DATA_HOME=" + (home / "data").string());
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
    return env;
}

// Starts `path` with `args`, its output thrown away; 0 when it could not be started.
pid_t start(const fs::path& path, const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

// Ends a child that is still running and collects it.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Starts a server that writes where to reach it to a descriptor given on its command line
// (`{fd}` in `args`) once it takes connections; gives its pid and that line, or 0.
std::pair<pid_t, std::string> startServer(const char* name, std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return {0, {}};
    for (std::string& a : args)
        if (const std::size_t at = a.find("{fd}"); at != std::string::npos) a.replace(at, 4, std::to_string(fds[1]));
    std::vector<char*> argv{const_cast<char*>(name)};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, name, &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (pid != 0 && poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    return {pid, line};
}

// A server of this tool's own, for as long as this object lives.
class Server {
public:
    Server(const char* name, std::vector<std::string> args) {
        std::tie(pid_, address_) = startServer(name, std::move(args));
    }
    ~Server() {
        if (pid_ != 0) stop(pid_);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    // Where to reach it; empty when it did not start.
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = 0;
    std::string address_;
};

// Watches the root window for the windows made and mapped at its top level.
class MapWatch {
public:
    explicit MapWatch(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) std::free(error);
        else ready_ = true;
    }
    ~MapWatch() { xcb_disconnect(connection_); }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;
    bool ready() const { return ready_; }

    // Milliseconds from the start of `pid` at `started` to the first map of a window created
    // since; nothing when the process ends first or nothing is mapped within the time allowed.
    std::optional<double> firstMap(pid_t pid, Clock::time_point started) {
        std::set<xcb_window_t> created;
        const pollfd watched{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (msSince(started) < 60000) {
            pollfd p = watched;
            poll(&p, 1, 20);
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const int type = event->response_type & 0x7f;
                std::optional<double> mapped;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
                    if (e->parent == root_) created.insert(e->window);
                } else if (type == XCB_MAP_NOTIFY) {
                    const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
                    if (e->event == root_ && created.count(e->window) != 0) mapped = msSince(started);
                }
                std::free(event);
                if (mapped) return mapped;
            }
            if (xcb_connection_has_error(connection_) || waitpid(pid, nullptr, WNOHANG) == pid) return std::nullopt;
        }
        return std::nullopt;
    }

    // Forgets what a child before has left behind.
    void drain() {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    bool ready_ = false;
};

struct Figures {
    std::vector<double> kezStartMs, emptyStartMs, kezPeakMb, emptyMb;
};

std::optional<double> startUp(MapWatch& watch, const fs::path& program, const std::vector<std::string>& env) {
    watch.drain();
    const Clock::time_point started = Clock::now();
    const pid_t pid = start(program, {}, env);
    if (pid == 0) return std::nullopt;
    const std::optional<double> ms = watch.firstMap(pid, started);
    stop(pid);
    return ms;
}

double megabytes(long kb) { return kb / 1024.0; }

std::optional<double> emptyMemory(const fs::path& empty, const std::vector<std::string>& env) {
    const Clock::time_point started = Clock::now();
    const pid_t pid = start(empty, {}, env);
    if (pid == 0) return std::nullopt;
    std::this_thread::sleep_until(started + std::chrono::seconds(3));
    const long kb = residentKb(pid);
    const bool alive = waitpid(pid, nullptr, WNOHANG) == 0;
    stop(pid);
    if (!alive || kb < 0) return std::nullopt;
    return megabytes(kb);
}

// The highest resident memory of the whole demo, which must end by itself and well: read from
// /proc every 0.2 s, and at its end the kernel's own high-water mark, which also holds a peak
// that fell between two readings (a demo game may take less than 0.2 s).
std::optional<double> demoPeak(const fs::path& program, int games, int seed, const std::vector<std::string>& env) {
    const Clock::time_point started = Clock::now();
    const pid_t pid = start(program, {"--demo", std::to_string(games), "--seed", std::to_string(seed)}, env);
    if (pid == 0) return std::nullopt;
    long peak = -1;
    for (int sample = 1;; ++sample) {
        peak = std::max(peak, residentKb(pid));
        std::this_thread::sleep_until(started + sample * std::chrono::milliseconds(200));
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            peak = std::max(peak, usage.ru_maxrss);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || peak <= 0) return std::nullopt;
            return megabytes(peak);
        }
        if (msSince(started) > 300000) {
            stop(pid);
            return std::nullopt;
        }
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// "median (lowest to highest)", or "n/a" when a run failed.
std::string summary(const std::vector<double>& v, int runs) {
    if (static_cast<int>(v.size()) != runs) return "n/a";
    char text[96];
    std::snprintf(text, sizeof text, "%.1f (%.1f to %.1f)", median(v), *std::min_element(v.begin(), v.end()),
                  *std::max_element(v.begin(), v.end()));
    return text;
}

std::string ratio(const std::vector<double>& a, const std::vector<double>& b, int runs) {
    if (static_cast<int>(a.size()) != runs || static_cast<int>(b.size()) != runs) return "n/a";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", median(a) / median(b));
    return text;
}

// A copy of the program folder, so that the data files the game writes stay out of the build.
bool copyProgram(const fs::path& program, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(program.parent_path(), error)) {
        const std::string ext = entry.path().extension().string();
        const bool part = entry.path() == program || ext == ".jpg" || ext == ".png" || ext == ".gif" ||
                          ext == ".cur" || ext == ".qm" || ext == ".chm" || ext == ".wav";
        if (part && entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename(), error);
        if (error) return false;
    }
    return fs::exists(to / program.filename());
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = readOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s [--runs N] [--screen WxH]... [--games N] [--program PATH] [--empty PATH]\n",
                     argv[0]);
        return 2;
    }
    const Options& o = *options;
    char pattern[] = "/tmp/kez-startup-figures-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const fs::path work = pattern;
    const fs::path program = work / "program" / o.program.filename();
    bool complete = copyProgram(o.program, program.parent_path());
    if (!complete) std::fprintf(stderr, "cannot copy the program folder of %s\n", o.program.c_str());

    std::printf("load average at the start: %s\n", loadAverage().c_str());
    for (const std::string& screen : o.screens) {
        if (!complete) break;
        const Server x("Xvfb", {"-displayfd", "{fd}", "-screen", "0", screen + "x24", "-nolisten", "tcp"});
        const std::string display = x.address().empty() ? std::string() : ":" + x.address();
        MapWatch watch(display);
        if (display.empty() || !watch.ready()) {
            std::fprintf(stderr, "no X server of %s could be started or watched\n", screen.c_str());
            complete = false;
            break;
        }
        // As on a desktop, the programs find a session bus: without one, the first widget that
        // asks for the accessibility bridge would wait for the bus to be launched.
        const Server bus("dbus-daemon", {"--session", "--nofork", "--print-address={fd}"});
        if (bus.address().empty()) {
            std::fprintf(stderr, "no session bus could be started\n");
            complete = false;
            break;
        }
        const std::vector<std::string> env = childEnvironment(display, bus.address(), work / "home");
        // Not counted: the first start of each reads its libraries from the disk.
        (void)startUp(watch, program, env);
        (void)startUp(watch, o.empty, env);
        Figures f;
        for (int run = 0; run < o.runs; ++run) {
            // Each goes first every other run.
            for (int turn = 0; turn < 2; ++turn) {
                if ((run + turn) % 2 == 0) {
                    if (auto ms = startUp(watch, program, env)) f.kezStartMs.push_back(*ms);
                    if (auto mb = demoPeak(program, o.games, run + 1, env)) f.kezPeakMb.push_back(*mb);
                } else {
                    if (auto ms = startUp(watch, o.empty, env)) f.emptyStartMs.push_back(*ms);
                    if (auto mb = emptyMemory(o.empty, env)) f.emptyMb.push_back(*mb);
                }
            }
        }
        std::printf("%s: exec to the first window mapped, median of %d in ms: kez %s, empty Qt main window %s, "
                    "ratio %s\n",
                    screen.c_str(), o.runs, summary(f.kezStartMs, o.runs).c_str(),
                    summary(f.emptyStartMs, o.runs).c_str(), ratio(f.kezStartMs, f.emptyStartMs, o.runs).c_str());
        std::printf("%s: resident memory, median of %d in MB: kez peak over --demo %d %s, empty Qt main window 3 s "
                    "after its start %s, ratio %s\n",
                    screen.c_str(), o.runs, o.games, summary(f.kezPeakMb, o.runs).c_str(),
                    summary(f.emptyMb, o.runs).c_str(), ratio(f.kezPeakMb, f.emptyMb, o.runs).c_str());
        std::fflush(stdout);
        for (const auto* v : {&f.kezStartMs, &f.emptyStartMs, &f.kezPeakMb, &f.emptyMb})
            complete = complete && static_cast<int>(v->size()) == o.runs;
    }
    std::printf("load average at the end: %s\n", loadAverage().c_str());
    std::error_code error;
    fs::remove_all(work, error);
    return complete ? 0 : 1;
}
