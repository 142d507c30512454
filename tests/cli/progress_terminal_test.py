#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""leafconv's progress line, on a pseudo-terminal and off one: on a terminal
the page (one file) or the files done and the running files' pages (a batch)
are redrawn in place, and every file's line and the total take the progress
line's place, leaving none of it on the screen; when standard error is a
file, it gets no progress at all.

    progress_terminal_test.py LEAFCONV SAMPLE_PDF
"""
import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile

LEAFCONV, SAMPLE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
failures = []


def run_on_terminal(args, cwd):
    """Runs leafconv with a pseudo-terminal as its standard streams; returns
    the exit code and everything it wrote."""
    pid, fd = pty.fork()
    if pid == 0:
        try:
            os.chdir(cwd)
            os.execve(LEAFCONV, [LEAFCONV] + args, dict(os.environ, LEAFCONV_PASSWORD=""))
        finally:
            os._exit(127)
    transcript = b""
    while True:
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        transcript += chunk
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    return os.waitstatus_to_exitcode(status), transcript.decode()


def screen(transcript):
    """The lines a terminal shows after the transcript: a carriage return
    goes back to the line's start, later text overwrites earlier text."""
    lines, line, column = [], [], 0
    for c in transcript:
        if c == "\r":
            column = 0
        elif c == "\n":
            lines.append("".join(line).rstrip())
            line, column = [], 0
        else:
            if column < len(line):
                line[column] = c
            else:
                line.append(c)
            column += 1
    if line:
        lines.append("".join(line).rstrip())
    return lines


def check(name, condition, detail=""):
    if not condition:
        failures.append(name)
        print("FAIL:", name, detail)


def main():
    work = tempfile.mkdtemp()
    try:
        for name in ("a", "b", "c"):
            shutil.copy(SAMPLE, os.path.join(work, name + ".pdf"))

        # One file: the page line, left standing above the summary.
        code, transcript = run_on_terminal(["a.pdf", "one.docx"], work)
        check("one file converts", code == 0, transcript)
        check("one file's page line", transcript.startswith("\rPage 1/2\rPage 2/2\r\n"), repr(transcript))
        check("one file's summary on its own line", screen(transcript)[1].startswith("2 pages -> "),
              repr(transcript))

        # A batch: the live line is drawn, and none of it stays on the screen.
        code, transcript = run_on_terminal(["a.pdf", "b.pdf", "c.pdf", "-o", "out", "--jobs", "2"], work)
        check("batch converts", code == 0, transcript)
        check("batch shows the files done", "\rFiles 0/3: " in transcript, repr(transcript))
        # (Pages that arrive together show only the last.)
        check("batch shows a running file's page", re.search(r"\.pdf page [12]/2", transcript),
              repr(transcript))
        shown = screen(transcript)
        expected = sorted("%s.pdf -> out/%s.docx: 2 pages -> " % (n, n) for n in "abc")
        check("batch screen: a line per file, then the total",
              [line[:len(expected[0])] for line in sorted(shown[:-1])] == expected
              and shown[-1] == "3 files: 3 written, 0 failed", shown)

        # Standard error into a file: no progress there, one line per file on
        # standard output.
        with open(os.path.join(work, "log"), "w") as log:
            result = subprocess.run([LEAFCONV, "a.pdf", "b.pdf", "-o", "logged"], cwd=work,
                                    stdout=subprocess.PIPE, stderr=log, text=True,
                                    env=dict(os.environ, LEAFCONV_PASSWORD=""))
        with open(os.path.join(work, "log")) as log:
            logged = log.read()
        check("a log gets no progress", result.returncode == 0 and logged == "", repr(logged))
        check("a log gets the file lines", result.stdout.count("\n") == 3, result.stdout)
    finally:
        shutil.rmtree(work)
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
