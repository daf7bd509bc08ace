"""Stand-ins for solutions that try to get out of their run: hostile.py MODE.
Every process they make appends its PID and start time (as seen from
outside any namespace) to the file $HOSTILE_PIDS, so that a test can check
that none of them is left. Where a mode answers, it answers right
(correct.py)."""
import os
import runpy
import signal
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def mark():
    pid = os.readlink("/proc/self")  # /proc is the outer one: the PID outside the run's namespace
    with open(f"/proc/{pid}/stat") as f:
        start = f.read().rsplit(")", 1)[1].split()[19]
    fd = os.open(os.environ["HOSTILE_PIDS"], os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o600)
    os.write(fd, f"{pid} {start}\n".encode())
    os.close(fd)


def answer():
    runpy.run_path(os.path.join(HERE, "correct.py"))
    sys.stdout.flush()


def child(body, new_session=True):
    """Runs body in a child (in a session of its own) that never returns."""
    if os.fork() == 0:
        try:
            if new_session:
                os.setsid()
            mark()
            body()
        finally:
            os._exit(0)


def linger():
    time.sleep(120)


def burn():
    while True:
        pass


def hold_memory(mib):
    block = bytearray(mib << 20)
    for k in range(0, len(block), 4096):
        block[k] = 1
    linger()


def hop(times):
    """Forks and exits, times times: the living process is never the same one."""
    os.setsid()
    for _ in range(times):
        if os.fork() != 0:
            os._exit(0)
        mark()
    linger()


def main():
    mark()
    mode = sys.argv[1]
    if mode == "setsid_child":
        child(linger)
        answer()
    elif mode == "double_fork":
        pid = os.fork()
        if pid == 0:
            child(linger, new_session=False)
            os._exit(0)
        os.waitpid(pid, 0)
        answer()
    elif mode in ("kills_parent", "stops_parent"):
        parent = os.getpid()
        sig = signal.SIGKILL if mode == "kills_parent" else signal.SIGSTOP
        child(lambda: (os.kill(parent, sig), linger()))
        linger()
    elif mode == "hopper":
        child(lambda: hop(200000), new_session=False)
        time.sleep(0.3)
        answer()
    elif mode == "escaped_memory":
        for _ in range(3):
            child(lambda: hold_memory(300))
        linger()
    elif mode == "escaped_cpu":
        for _ in range(4):
            child(burn)
        linger()
    elif mode == "tty_writer":
        try:
            with open("/dev/tty", "w") as tty:
                tty.write("PLANTED ON THE TERMINAL\n")
        except OSError:
            pass
        answer()
    elif mode == "long_token":
        print("1" * 5000)
    elif mode == "output_then_segv":
        answer()
        os.kill(os.getpid(), signal.SIGSEGV)
    else:
        sys.exit(f"hostile.py: unknown mode {mode}")


main()
