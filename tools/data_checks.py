"""The command line shared by the data checks: run the named checks (all by default), print
each failure and a summary line, and exit 1 on any failure, 2 on an unknown check name."""
import sys


def run_checks(program, checks, names):
    names = names or list(checks)
    if any(n not in checks for n in names):
        sys.stderr.write('usage: %s [%s]...\n' % (program, '|'.join(checks)))
        return 2
    failures = []
    for name in names:
        failures += checks[name]()
    for line in failures:
        print('FAIL ' + line)
    print('%s: %s' % (', '.join(names), 'ok' if not failures else '%d failures' % len(failures)))
    return 1 if failures else 0
