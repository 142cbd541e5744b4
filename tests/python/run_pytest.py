#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs pytest on the folder given; exits 77 (skipped) where pytest is
missing, and fails where it collects no test at all."""
import sys


def main():
    try:
        import pytest
    except ImportError:
        print("SKIP: pytest is missing (scripts/setup --test installs python3-pytest)")
        sys.exit(77)

    status = pytest.main(["-q", "-p", "no:cacheprovider", sys.argv[1]])
    sys.exit(1 if status == pytest.ExitCode.NO_TESTS_COLLECTED else int(status))


# The worker processes a test starts (Dask's LocalCluster) import this
# script anew, as __mp_main__: they must not run the tests again.
if __name__ == "__main__":
    main()
