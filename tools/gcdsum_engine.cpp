// The stress engine: one long-lived process per worker of a stress campaign
// (tools/wb/stress.py starts them). It draws each round's instance as the
// workbench does (tools/engine/rounds.h), makes the task's answers itself,
// runs every solution contained (tools/contain/contain.h: the session is
// set up once, each run costs little more than its spawn) and judges the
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

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/contain/contain.h"
#include "tools/engine/memfile.h"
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

// The session holds these signals during a run and ends it; then they end
// the engine as they would have.
[[noreturn]] void end_by(int sig) {
    signal(sig, SIG_DFL);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, sig);
    sigprocmask(SIG_UNBLOCK, &s, nullptr);
    raise(sig);
    std::_Exit(128 + sig);
}

// Whatever the workbench counts as a crash: a limit, or no clean exit.
bool crashed(const contain::Result& r, const contain::Limits& l) {
    return r.end != contain::End::exit || r.code != 0 || r.limit != contain::Limit::none ||
           (l.cpu_s > 0 && r.cpu_s > l.cpu_s) || (l.memory_mib > 0 && static_cast<double>(r.peak_kib) > l.memory_mib * 1024);
}

class Engine {
public:
    engine::Plan plan;
    contain::Limits limits;
    std::vector<Subject> subjects;

    void setup() {
        signal(SIGPIPE, SIG_IGN);
        out_ = engine::memory_file("stress-output");
        err_ = engine::memory_file("stress-errors");
        if (out_ < 0 || err_ < 0) die(std::string("cannot make a file in memory: ") + std::strerror(errno));
        session_ = std::make_unique<contain::Session>();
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
        const int in = engine::sealed_file("stress-input", r.input);
        if (in < 0) die(std::string("cannot make a file in memory: ") + std::strerror(errno));
        std::string fails;
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            const engine::Verdict v = run_one(subjects[i], in, r.expected);
            if (v != engine::Verdict::ok) fails += " " + std::to_string(i) + ":" + engine::verdict_name(v);
        }
        close(in);
        return fails.empty() ? "" : "fail " + std::to_string(k) + " " + std::to_string(n) + fails + "\n";
    }

private:
    std::unique_ptr<contain::Session> session_;
    int out_ = -1, err_ = -1;
    std::string output_;

    engine::Verdict run_one(const Subject& s, int in, const std::string& expected) {
        lseek(in, 0, SEEK_SET);
        for (int fd : {out_, err_})
            if (!engine::empty_file(fd)) die(std::string("cannot empty an output file: ") + std::strerror(errno));
        contain::Command c;
        c.argv = s.argv.data();
        c.in = in;
        c.out = out_;
        c.err = err_;
        c.limits = limits;
        const contain::Result r = session_->run(c);
        if (r.stopped_by != 0) end_by(r.stopped_by);
        if (crashed(r, limits)) return engine::Verdict::crash;
        engine::read_file(out_, output_);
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
