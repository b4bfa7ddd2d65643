#!/usr/bin/env python3
"""Installs the Debian package on this machine, plays it from the installed files only and
removes it again, leaving nothing behind. Needs root (dpkg).

    install_test.py velmora_<version>_<arch>.deb

The game is started as the menu entry says, from an empty folder far from any checkout, on
the display in DISPLAY or a virtual one: it must draw its first frame, take a jump, end with
status 0 on Esc, say nothing on standard error and report the installed data folder.
"""
import configparser
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
import game_driver  # noqa: E402
from game_driver import Console, Failure, xdotool  # noqa: E402

PACKAGE = 'velmora'
GAME = '/usr/games/velmora'
DATA = '/usr/share/games/velmora'
MENU_ENTRY = '/usr/share/applications/org.velmora.Velmora.desktop'
FONT_LINK = DATA + '/Persistence/Fonts/arial.ttf'
FONT = '/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf'


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        raise Failure('%s failed (%d): %s' % (' '.join(command), done.returncode, done.stderr.strip()))
    return done.stdout


def installed():
    done = subprocess.run(['dpkg-query', '-W', '-f=${Status}', PACKAGE], capture_output=True, text=True)
    return done.returncode == 0 and 'installed' in done.stdout.split()


def check_installed_files(version):
    answer = run(GAME, '--version')
    if answer != 'Velmora %s\n' % version:
        raise Failure('%s --version said %r' % (GAME, answer))
    if not os.path.islink(FONT_LINK) or os.path.realpath(FONT_LINK) != FONT:
        raise Failure('%s is not a link to %s' % (FONT_LINK, FONT))
    for folder in ('Shader', 'Persistence/Objects', 'Persistence/Sounds'):
        if not os.listdir(os.path.join(DATA, folder)):
            raise Failure('%s/%s is empty' % (DATA, folder))


def menu_command():
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(MENU_ENTRY)
    return entry['Desktop Entry']['Exec'].split()


def play(command):
    """A few seconds of play from an empty folder; returns the exit report's fields."""
    with tempfile.TemporaryDirectory(prefix='velmora-play-') as folder, game_driver.display():
        process = game_driver.start_game(command[0], args=command[1:], cwd=folder,
                                         extra_env={'VELMORA_STATE_REPORT': '1'})
        console = Console(process)
        try:
            window = game_driver.find_window(process)
            game_driver.wait_for_first_frame(window, os.path.join(folder, 'first.ppm'))
            xdotool('key', '--window', window, 'space')
            xdotool('key', '--window', window, 'Escape')
            game_driver.wait_for_clean_exit(process, console)
            console.check_errors()
            reports = [line for line in console.out if line.startswith('state ')]
            if len(reports) != 1:
                raise Failure('expected one exit report, got %d' % len(reports))
            return game_driver.parse_state(reports[0])
        except Failure:
            if process.poll() is None:
                process.kill()
                process.wait()
            console.finish()
            console.dump()
            raise


def check_removed(files):
    run('dpkg', '-r', PACKAGE)
    if installed():
        raise Failure('%s is still installed after dpkg -r' % PACKAGE)
    left = [f for f in files if os.path.lexists(f) and not os.path.isdir(f)]
    left += [d for d in (DATA, '/usr/share/doc/' + PACKAGE) if os.path.lexists(d)]
    if left:
        raise Failure('left behind after dpkg -r: %s' % ', '.join(left))


def main(deb):
    if os.geteuid() != 0:
        raise Failure('installing a package needs root')
    if installed():
        raise Failure('%s is installed already; remove it before this test' % PACKAGE)
    version = run('dpkg-deb', '-f', deb, 'Version').strip()
    run('dpkg', '-i', deb)
    files = []
    try:
        files = run('dpkg', '-L', PACKAGE).split('\n')
        check_installed_files(version)
        command = menu_command()
        print('install: %s, the menu entry runs %s' % (GAME, ' '.join(command)))
        state = play(command)
        if state.get('dataFolder') != DATA:
            raise Failure('the game played with data from %r, not %s' % (state.get('dataFolder'), DATA))
        print('install: played from the installed data in %s' % DATA)
    finally:
        check_removed([f for f in files if f])
    print('install: removed, nothing left behind')


if __name__ == '__main__':
    try:
        main(sys.argv[1])
    except Failure as failure:
        print('FAILED: %s' % failure)
        sys.exit(1)
