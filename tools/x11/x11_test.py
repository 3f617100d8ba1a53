"""The frame of an end-to-end test that drives Windows programs on Wine's X11
driver with real input. A test is a function of the run and the script's
command-line arguments:

    import desktop
    import x11_test

    def test(run, program):
        editor = run.start(program, "edit", "--window")
        window = editor.wait_for_window("Title")
        editor.wait_for_line("^ready$")
        desktop.click((120, 80))
        ...
        desktop.key("Escape")
        editor.wait_for_exit()

    x11_test.main(test)

On a failure it saves a screenshot of the whole screen and prints what each
program printed, then ends every program still running and exits with 1. A
program still running when the test function returns is a failure too: close
it and check its status with wait_for_exit().
"""
import os
import sys
import traceback

import desktop
from waits import Failure, log
from wine_program import WineProgram


def check(condition, message):
    if not condition:
        raise Failure(message)


class TestRun:
    def __init__(self, name):
        self.name = name
        self.programs = []

    def start(self, program, *arguments, with_input=False):
        """Starts a Windows program; see wine_program.WineProgram."""
        started = WineProgram(program, arguments, with_input)
        self.programs.append(started)
        return started

    def screenshot(self, label, window=None):
        """Saves a screenshot named after the test and `label` in
        $TRIHUE_X11_SCREENSHOTS (or the working folder); returns its path."""
        folder = os.environ.get("TRIHUE_X11_SCREENSHOTS", os.getcwd())
        return desktop.screenshot(os.path.join(folder, f"{self.name}-{label}.png"), window)


def _report(run, error):
    if isinstance(error, Failure):
        log(f"FAILED: {error}")
    else:
        log("FAILED with an error in the test:\n" + "".join(traceback.format_exception(error)))
    try:
        run.screenshot("failure")
    except Exception as screenshot_error:  # the failure matters more
        log(f"no screenshot: {screenshot_error}")
    for program in run.programs:
        lines = program.lines()
        log(f"{program.name} printed {len(lines)} lines:" + "".join(f"\n    {line}" for line in lines))


def _stop_programs(run):
    for program in run.programs:
        try:
            program.stop()
        except Failure as error:
            log(f"{error}")


def main(test):
    name = os.environ.get("TRIHUE_X11_TEST_NAME") or os.path.splitext(os.path.basename(sys.argv[0]))[0]
    run = TestRun(name)
    try:
        check(os.environ.get("DISPLAY"), "DISPLAY is not set: run the test under `tools/x11/test-display run DIR`")
        test(run, *sys.argv[1:])
        still_running = [program.name for program in run.programs if program.is_running()]
        check(not still_running, f"still running at the end of the test: {', '.join(still_running)}")
    except Exception as error:
        _report(run, error)
        sys.exit(1)
    finally:
        # Also when interrupted: the programs run in sessions of their own.
        _stop_programs(run)
    log("passed")
