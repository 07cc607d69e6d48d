#!/usr/bin/env python3
"""Bytes a second the terminal screensaver writes: the game in a pseudo-terminal of the given size,
a key at the title, then its output counted over the given seconds of the screensaver."""
import fcntl, os, pty, select, struct, sys, termios, time

def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "build/tanglefin"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    cols, rows = (int(v) for v in (sys.argv[3] if len(sys.argv) > 3 else "80x25").split("x"))
    game = os.path.abspath(game)
    gamedir = os.path.join(os.path.dirname(game), "game")
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(gamedir)
        os.environ["TERM"] = "xterm-256color"
        os.environ.pop("DISPLAY", None)
        os.environ.pop("WAYLAND_DISPLAY", None)
        os.execv(game, [game, "--terminal"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def drain(until):
        total = 0
        while True:
            left = until - time.monotonic()
            if left <= 0:
                return total
            r, _, _ = select.select([fd], [], [], left)
            if r:
                try:
                    total += len(os.read(fd, 65536))
                except OSError:
                    return total

    drain(time.monotonic() + 2.0)   # the title
    os.write(fd, b" ")              # on to the screensaver
    drain(time.monotonic() + 2.0)   # its first set drawn
    start = time.monotonic()
    total = drain(start + seconds)
    elapsed = time.monotonic() - start
    os.write(fd, b"\x03")           # Ctrl+C ends the game
    os.waitpid(pid, 0)
    print(f"screensaver: {total} bytes in {elapsed:.1f} s = {total / elapsed / 1024:.2f} KiB/s")

main()
