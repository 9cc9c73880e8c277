"""The leak checker's report of a program run, judged by what the program's own sources leaked. Camera and
port drivers that the camera library loads and unloads again leave blocks whose stacks no longer have a
name, so a run that used them would always fail on the checker's exit code: such runs set the checker's
exit code to 0 and judge the report here."""

import re

# Added to LSAN_OPTIONS: the leak checker reports but does not change the exit code.
REPORT_ONLY = ":exitcode=0"


def own_leaks(report):
    """The leak checker's reports whose stack passes through the program's own sources (frames with a
    C++ source line outside the system's folders)."""
    blocks = re.split(r"\n(?=(?:Direct|Indirect) leak of )", report)
    own_frame = re.compile(r"#[1-9][0-9]* .* in .* (?!/usr/)\S+\.(?:cpp|h):[0-9]+")
    return [block for block in blocks
            if re.match(r"(?:Direct|Indirect) leak of ", block) and own_frame.search(block)]
