#!/usr/bin/python3
"""The frame of the X11 tests fails a test whose program crashes: an access
violation ends the program with a failing status, which the test reports.

Usage: crash_fails_x11_test.py CRASH_ON_PURPOSE_EXE (under test-display run)."""
import x11_test


def test(run, program):
    run.start(program).wait_for_exit()


x11_test.main(test)
