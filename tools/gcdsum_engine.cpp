// The stress engine: one long-lived process per worker of a stress campaign
// (tools/wb/stress.py starts them). It draws each round's instance as the
// workbench does (tools/engine/rounds.h), makes the task's answers itself,
// runs every solution contained (tools/engine/contain.h) and judges the
// output here, so a passing round costs little more than the runs; only
// failures and counts go back.
//
// Standard input, one command a line. First the campaign, ended by "go":
//   seed S | max_n N | max_q Q | all_queries_max_n N | no_queries P
//   families F... | shapes S... | worst F... | len L... | step S... | top T...
//   vmax FAMILY V...            ("-": the family's default)
//   limits WALL CPU MEM_MIB SPACE_MIB STACK_MIB OUTPUT_BYTES   (0: none)
//   subject bytes|tokens TRAILER ARG...   (TRAILER and each ARG in hex; "-": empty)
// Then, until the end of input:
//   play K...     the rounds, in increasing order; rounds past the first
//                 failure, or past a stop, are skipped
//   stop K        skip every round after K from now on
//   recipe K...   the recipe of each round, for checks against stress.py
// Standard output: per play, "fail K N I:CATEGORY..." (I: the subject's
// number from 0) or "broken K WHY" for its failing round, then "done
// PLAYED LARGEST_N"; per recipe, "recipe K TEXT".
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "tools/engine/contain.h"
#include "tools/engine/round.h"
#include "tools/engine/verdict.h"

namespace {

using std::int64_t;

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "gcdsum_engine: %s\n", what.c_str());
    std::exit(2);
}

struct Subject {
    bool exact_bytes = true;
    std::string trailer;
    std::vector<std::string> args;
    std::vector<char*> argv;
};

std::string unhex(const std::string& w) {
    if (w == "-") return "";
    if (w.size() % 2) die("odd hex word \"" + w + "\"");
    std::string out;
    for (std::size_t i = 0; i < w.size(); i += 2) {
        const std::string byte = w.substr(i, 2);
        char* end = nullptr;
        const long v = std::strtol(byte.c_str(), &end, 16);
        if (*end != '\0') die("bad hex word \"" + w + "\"");
        out += static_cast<char>(v);
    }
    return out;
}

int64_t integer(const std::string& w) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(w.c_str(), &end, 10);
    if (w.empty() || *end != '\0' || errno != 0) die("not an integer: \"" + w + "\"");
    return v;
}

double real(const std::string& w) {
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    if (w.empty() || *end != '\0') die("not a number: \"" + w + "\"");
    return v;
}

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Lines of standard input, read as they come; ready() looks without waiting.
class Commands {
public:
    bool next(std::string& line) {
        for (;;) {
            const auto nl = buf_.find('\n');
            if (nl != std::string::npos) {
                line = buf_.substr(0, nl);
                buf_.erase(0, nl + 1);
                return true;
            }
            if (eof_) return false;
            fill();
        }
    }
    bool ready() {
        if (buf_.find('\n') != std::string::npos) return true;
        pollfd p{0, POLLIN, 0};
        if (eof_ || poll(&p, 1, 0) <= 0) return eof_;
        fill();
        return true;
    }

private:
    void fill() {
        char b[1 << 14];
        ssize_t got;
        while ((got = read(0, b, sizeof b)) < 0 && errno == EINTR) {
        }
        if (got <= 0) eof_ = true;
        else buf_.append(b, static_cast<std::size_t>(got));
    }
    std::string buf_;
    bool eof_ = false;
};

void say(const std::string& line) {
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() || std::fflush(stdout) != 0)
        std::exit(0);  // the workbench has gone: nothing is waiting for the result
}

// The engine's private folder, removed however it ends.
char dir_path[PATH_MAX - 8], in_path[PATH_MAX], out_path[PATH_MAX], err_path[PATH_MAX];

void remove_files() {
    unlink(in_path);
    unlink(out_path);
    unlink(err_path);
    rmdir(dir_path);
}

extern "C" void on_signal(int sig) {
    if (engine::Runner::current > 0) kill(-engine::Runner::current, SIGKILL);
    remove_files();
    signal(sig, SIG_DFL);
    raise(sig);
}

int open_or_die(const char* path, int flags) {
    const int fd = open(path, flags | O_CLOEXEC, 0600);
    if (fd < 0) die(std::string("cannot open ") + path + ": " + std::strerror(errno));
    return fd;
}

class Engine {
public:
    engine::Plan plan;
    engine::Limits limits;
    std::vector<Subject> subjects;

    void setup() {
        const char* tmp = std::getenv("TMPDIR");
        std::snprintf(dir_path, sizeof dir_path, "%s/workbench-engine.XXXXXX", tmp && *tmp ? tmp : "/tmp");
        if (mkdtemp(dir_path) == nullptr) die(std::string("cannot make a folder in ") + (tmp ? tmp : "/tmp") + ": " + std::strerror(errno));
        std::snprintf(in_path, sizeof in_path, "%s/in", dir_path);
        std::snprintf(out_path, sizeof out_path, "%s/out", dir_path);
        std::snprintf(err_path, sizeof err_path, "%s/err", dir_path);
        std::atexit(remove_files);
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, on_signal);
        signal(SIGPIPE, SIG_IGN);
        out_ = open_or_die(out_path, O_RDWR | O_CREAT | O_TRUNC);
        err_ = open_or_die(err_path, O_WRONLY | O_CREAT | O_TRUNC);
        for (Subject& s : subjects) {
            for (std::string& a : s.args) s.argv.push_back(a.data());
            s.argv.push_back(nullptr);
        }
    }

    // "fail ..." or "broken ..." for a failing round, "" when it passes.
    std::string play(int64_t k, int64_t& n) {
        const engine::Round r = engine::make_round(plan, k);
        if (!r.broken.empty()) return "broken " + std::to_string(k) + " round " + std::to_string(k) + ": " + r.broken + "\n";
        n = r.n;
        write_input(r.input);
        const int in = open_or_die(in_path, O_RDONLY);
        std::string fails;
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            const engine::Verdict v = run_one(subjects[i], in, r.expected);
            if (v != engine::Verdict::ok) fails += " " + std::to_string(i) + ":" + engine::verdict_name(v);
        }
        close(in);
        return fails.empty() ? "" : "fail " + std::to_string(k) + " " + std::to_string(n) + fails + "\n";
    }

private:
    engine::Runner runner_;
    int out_ = -1, err_ = -1;
    std::string output_;

    static void write_input(const std::string& text) {
        const int fd = open_or_die(in_path, O_WRONLY | O_CREAT | O_TRUNC);
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t w = write(fd, text.data() + done, text.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) die(std::string("cannot write ") + in_path + ": " + std::strerror(errno));
            done += static_cast<std::size_t>(w);
        }
        close(fd);
    }

    engine::Verdict run_one(const Subject& s, int in, const std::string& expected) {
        lseek(in, 0, SEEK_SET);
        for (int fd : {out_, err_}) {
            if (ftruncate(fd, 0) != 0) die(std::string("cannot empty an output file: ") + std::strerror(errno));
            lseek(fd, 0, SEEK_SET);
        }
        const engine::Outcome o = runner_.run(s.argv.data(), in, out_, err_, limits);
        if (o.crashed(limits)) return engine::Verdict::crash;
        output_.clear();
        char b[1 << 16];
        for (off_t at = 0;;) {
            const ssize_t got = pread(out_, b, sizeof b, at);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            output_.append(b, static_cast<std::size_t>(got));
            at += got;
        }
        return engine::judge_output(output_, expected, s.trailer, s.exact_bytes);
    }
};

void configure(Engine& e, Commands& in) {
    std::string line;
    while (in.next(line)) {
        const auto w = words_of(line);
        if (w.empty()) continue;
        const std::string& key = w[0];
        const std::vector<std::string> rest(w.begin() + 1, w.end());
        if (key == "go") {
            if (const std::string gap = engine::plan_gap(e.plan); !gap.empty()) die(gap);
            return;
        }
        try {
            if (engine::read_plan_line(e.plan, key, rest)) continue;
        } catch (const std::exception&) {
            die("bad campaign line \"" + line + "\"");
        }
        if (key == "limits" && rest.size() == 6) {
            e.limits = {real(rest[0]), real(rest[1]), real(rest[2]), real(rest[3]), real(rest[4]), integer(rest[5])};
        } else if (key == "subject" && rest.size() >= 3 && (rest[0] == "bytes" || rest[0] == "tokens")) {
            Subject s;
            s.exact_bytes = rest[0] == "bytes";
            s.trailer = unhex(rest[1]);
            for (std::size_t i = 2; i < rest.size(); ++i) s.args.push_back(unhex(rest[i]));
            e.subjects.push_back(std::move(s));
        } else {
            die("unknown campaign line \"" + line + "\"");
        }
    }
    die("the campaign ended before \"go\"");
}

}  // namespace

int main() {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a workbench that dies takes its engines along
    Commands in;
    Engine e;
    configure(e, in);
    e.setup();
    int64_t stop = -1;
    auto stop_at = [&](int64_t k) { stop = stop < 0 ? k : std::min(stop, k); };
    std::deque<std::string> pending;  // lines read ahead while a play went on
    std::string line;
    while (!pending.empty() || in.next(line)) {
        if (!pending.empty()) {
            line = std::move(pending.front());
            pending.pop_front();
        }
        const auto w = words_of(line);
        if (w.empty()) continue;
        if (w[0] == "stop" && w.size() == 2) {
            stop_at(integer(w[1]));
        } else if (w[0] == "recipe") {
            for (std::size_t i = 1; i < w.size(); ++i)
                say("recipe " + w[i] + " " + engine::round_recipe(e.plan, integer(w[i])) + "\n");
        } else if (w[0] == "play") {
            int64_t played = 0, largest = 0;
            for (std::size_t i = 1; i < w.size(); ++i) {
                for (std::string next; in.ready() && in.next(next);) {  // a stop must not wait for the play
                    const auto nw = words_of(next);
                    if (nw.size() == 2 && nw[0] == "stop") stop_at(integer(nw[1]));
                    else pending.push_back(std::move(next));
                }
                const int64_t k = integer(w[i]);
                if (stop >= 0 && k > stop) continue;
                int64_t n = 0;
                const std::string failed = e.play(k, n);
                ++played;
                largest = std::max(largest, n);
                if (!failed.empty()) {
                    say(failed);
                    stop_at(k);
                }
            }
            say("done " + std::to_string(played) + " " + std::to_string(largest) + "\n");
        } else {
            die("unknown command \"" + line + "\"");
        }
    }
    return 0;
}
