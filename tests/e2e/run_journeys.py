#!/usr/bin/python3
# Runs end-to-end journeys against the built executable:
#   run_journeys.py --app build/bin/quillbrooke-omvira --artifacts DIR [Journeys.test_first_run ...]
# With no journey named, runs them all. Each run starts its own desktop and stops everything it started.
import argparse
import os
import signal
import sys
import unittest

sys.dont_write_bytecode = True  # keeps the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import journeys  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--app", required=True, help="the built quillbrooke-omvira executable")
    parser.add_argument("--artifacts", required=True, help="folder for journey logs and failure pictures")
    parser.add_argument("tests", nargs="*", help="journeys to run, as Journeys.test_NAME")
    args = parser.parse_args()
    journeys.EXECUTABLE = os.path.abspath(args.app)
    journeys.ARTIFACTS = os.path.abspath(args.artifacts)
    os.makedirs(journeys.ARTIFACTS, exist_ok=True)
    name = args.tests[0].rsplit(".test_", 1)[-1] if len(args.tests) == 1 else "journeys"
    journeys.RunLog.path = os.path.join(journeys.ARTIFACTS, f"e2e-{name}.log")
    open(journeys.RunLog.path, "w").close()

    # A termination (ctest's time-out, say) unwinds like an error, so everything started is stopped.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    signal.signal(signal.SIGHUP, lambda *_: sys.exit("hung up"))

    loader = unittest.TestLoader()
    suite = loader.loadTestsFromNames(args.tests, journeys) if args.tests else loader.loadTestsFromModule(journeys)
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
