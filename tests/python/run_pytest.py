#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs pytest on the folder given; exits 77 (skipped) where pytest is
missing, and fails where it collects no test at all."""
import sys

try:
    import pytest
except ImportError:
    print("SKIP: pytest is missing (scripts/setup --test installs python3-pytest)")
    sys.exit(77)

status = pytest.main(["-q", "-p", "no:cacheprovider", sys.argv[1]])
sys.exit(1 if status == pytest.ExitCode.NO_TESTS_COLLECTED else int(status))
