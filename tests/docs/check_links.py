#!/usr/bin/env python3
"""Checks the README and the notes under docs/: every link and picture they name is a file of
this repository (web addresses aside), and every picture under docs/ is shown by some page.

    python3 tests/docs/check_links.py [REPO_ROOT]

Prints one line per fault and exits with status 1 when there is any.
"""
import os
import re
import sys

# [text](target) and ![alt](target); a target ends at the first space or closing parenthesis.
LINK = re.compile(r'!?\[[^\]]*\]\(([^)\s]+)(?:\s+"[^"]*")?\)')
PICTURE_TYPES = ('.png', '.jpg', '.jpeg', '.gif', '.svg')


def pages(root):
    found = [os.path.join(root, 'README.md')]
    for folder, _, files in os.walk(os.path.join(root, 'docs')):
        found += [os.path.join(folder, f) for f in sorted(files) if f.endswith('.md')]
    return found


def outside_code(text):
    """The text without fenced blocks and inline code, where a bracket is not a link."""
    text = re.sub(r'```.*?```', '', text, flags=re.S)
    return re.sub(r'`[^`\n]*`', '', text)


def check(root):
    root = os.path.realpath(root)
    faults, shown = [], set()
    for page in pages(root):
        name = os.path.relpath(page, root)
        with open(page, encoding='utf-8') as f:
            text = outside_code(f.read())
        for target in LINK.findall(text):
            if re.match(r'^[a-z]+:', target) or target.startswith('#'):
                continue  # a web address or a place on the same page
            path = os.path.realpath(os.path.join(os.path.dirname(page), target.split('#')[0]))
            if os.path.commonpath([root, path]) != root:
                faults.append('%s: %s lies outside the repository' % (name, target))
            elif not os.path.exists(path):
                faults.append('%s: %s does not exist' % (name, target))
            else:
                shown.add(path)
    for folder, _, files in os.walk(os.path.join(root, 'docs')):
        for f in sorted(files):
            path = os.path.realpath(os.path.join(folder, f))
            if f.lower().endswith(PICTURE_TYPES) and path not in shown:
                faults.append('%s is shown by no page (python3 tools/make_pictures_page.py lists every picture)'
                              % os.path.relpath(path, root))
    return faults


def main(argv):
    root = argv[0] if argv else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
    faults = check(root)
    for fault in faults:
        print(fault)
    print('%d pages checked, %d faults' % (len(pages(root)), len(faults)))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
