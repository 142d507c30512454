#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""leafconv on a terminal, driven through a pseudo-terminal: the password
prompt (no echo, three tries, echo restored after Ctrl-C) and the refusal to
read a PDF from a terminal or write a document to one.

    terminal_test.py LEAFCONV SAMPLE_PDF
Exit 77 (skipped) without qpdf, which locks the fixture.
"""
import os
import pty
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import zipfile

LEAFCONV, SAMPLE = sys.argv[1], sys.argv[2]
TIMEOUT = 60  # seconds; generous for the sanitizer build
failures = []


class Session:
    """leafconv with a pseudo-terminal as its controlling terminal and as
    standard input, output and error (unless `stdout` names a file)."""

    def __init__(self, args, stdout=None, env=None):
        environment = dict(os.environ, LEAFCONV_PASSWORD="")
        environment.update(env or {})
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            if stdout:
                out = os.open(stdout, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                os.dup2(out, 1)
            os.execve(LEAFCONV, [LEAFCONV] + args, environment)
        self.transcript = b""

    def expect(self, text):
        """Reads until `text` has appeared; False on a timeout or the end."""
        deadline = time.monotonic() + TIMEOUT
        while text.encode() not in self.transcript:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                return False
            try:
                chunk = os.read(self.fd, 4096)
            except OSError:
                return False
            if not chunk:
                return False
            self.transcript += chunk
        return True

    def type(self, text):
        os.write(self.fd, text.encode())

    def echo_is_on(self):
        return bool(termios.tcgetattr(self.fd)[3] & termios.ECHO)

    def finish(self):
        """Reads the rest and returns the exit code (minus the signal number
        when a signal ended the program)."""
        while True:
            try:
                chunk = os.read(self.fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            self.transcript += chunk
        _, status = os.waitpid(self.pid, 0)
        self.echo_at_end = self.echo_is_on()
        os.close(self.fd)
        return os.waitstatus_to_exitcode(status)


def check(name, condition, session=None):
    if not condition:
        failures.append(name)
        print("FAIL:", name)
        if session is not None:
            print("  transcript:", session.transcript)


def main():
    if not shutil.which("qpdf"):
        print("qpdf not installed")
        return 77
    work = tempfile.mkdtemp()
    try:
        locked = os.path.join(work, "locked.pdf")
        subprocess.run(["qpdf", "--encrypt", "right-pw", "owner-pw", "256", "--", SAMPLE, locked],
                       check=True)
        out = os.path.join(work, "out.docx")

        # A wrong answer, then the right one; neither appears on the screen.
        s = Session([locked, out])
        check("first prompt", s.expect("Password for locked.pdf: "), s)
        check("echo off while asking", not s.echo_is_on())
        s.type("wrong-guess\n")
        check("second prompt", s.expect("Wrong password, try again: "), s)
        s.type("right-pw\n")
        code = s.finish()
        check("right password converts", code == 0, s)
        check("nothing typed is shown",
              b"wrong-guess" not in s.transcript and b"right-pw" not in s.transcript, s)
        check("a valid document", zipfile.ZipFile(out).testzip() is None)

        # Three wrong answers: the wrong password stands.
        s = Session([locked, os.path.join(work, "three.docx")])
        for answer in ("a", "b", "c"):
            check("prompt for " + answer, s.expect(": "), s)
            s.transcript = b""
            s.type(answer + "\n")
        code = s.finish()
        check("three tries, then exit 3", code == 3 and b"Error: Wrong password" in s.transcript, s)
        check("no fourth prompt", b"try again" not in s.transcript, s)
        check("nothing written", not os.path.exists(os.path.join(work, "three.docx")))

        # An empty answer gives up at once.
        s = Session([locked, os.path.join(work, "empty.docx")])
        s.expect("Password for")
        s.type("\n")
        code = s.finish()
        check("empty answer gives up",
              code == 3 and b"Error: The PDF is password protected" in s.transcript, s)

        # Ctrl-C at the prompt ends the program with the echo back on.
        s = Session([locked, os.path.join(work, "interrupted.docx")])
        s.expect("Password for")
        s.type("\x03")
        code = s.finish()
        check("Ctrl-C ends it", code == -signal.SIGINT, s)
        check("echo restored after Ctrl-C", s.echo_at_end)

        # A password from the environment or a file: no prompt.
        s = Session([locked, os.path.join(work, "env.docx")], env={"LEAFCONV_PASSWORD": "right-pw"})
        code = s.finish()
        check("variable, no prompt", code == 0 and b"Password" not in s.transcript, s)
        with open(os.path.join(work, "pw.txt"), "w") as f:
            f.write("right-pw\n")
        s = Session([locked, os.path.join(work, "file.docx"), "--password-file", os.path.join(work, "pw.txt")])
        code = s.finish()
        check("file, no prompt", code == 0 and b"Password" not in s.transcript, s)

        # A document is not written to a terminal, a PDF not read from one.
        for args, stdout in (([SAMPLE, "-"], None), (["-", os.path.join(work, "x.docx")], None),
                             (["-"], os.path.join(work, "y.docx"))):
            s = Session(args, stdout=stdout)
            code = s.finish()
            check("terminal refused for %s" % args, code == 2 and b"is a terminal" in s.transcript, s)
        check("no output named by a refused run", not os.path.exists(os.path.join(work, "x.docx")))
    finally:
        shutil.rmtree(work)
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
