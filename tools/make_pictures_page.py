#!/usr/bin/env python3
"""Writes docs/pictures.md, the page that shows every picture under docs/screenshots/ and links
every before-and-after pair under docs/shots/. Run it after adding pictures there.

    python3 tools/make_pictures_page.py
"""
import os

DOCS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'docs')
HEAD = """# Pictures

Every picture under `docs/`, full size behind each link. `screenshots/` shows every mode of the
game as it is now; `shots/` holds the before-and-after pairs that [rendering](rendering.md) and
[performance](performance.md) measure.
"""


def caption(name):
    return name.rsplit('.', 1)[0].replace('-', ' ')


def pictures(folder):
    return sorted(f for f in os.listdir(os.path.join(DOCS, folder)) if f.lower().endswith('.png'))


def page():
    lines = [HEAD, '## Every mode', '', '| Picture | Picture |', '|---|---|']
    cells = ['![%s](screenshots/%s)<br>%s' % (caption(f), f, caption(f)) for f in pictures('screenshots')]
    cells += [''] * (len(cells) % 2)
    lines += ['| %s | %s |' % (cells[i], cells[i + 1]) for i in range(0, len(cells), 2)]
    lines += ['', '## Before and after', '', '| What | Pictures |', '|---|---|']
    subjects = {}
    for f in pictures('shots'):
        stem = f.rsplit('.', 1)[0]
        subject, _, when = stem.rpartition('-')
        if when not in ('before', 'after'):
            subject, when = stem, 'picture'
        subjects.setdefault(subject, []).append((when, f))
    for subject, files in sorted(subjects.items()):
        files.sort(key=lambda wf: {'before': 0, 'after': 1}.get(wf[0], 2))
        links = ', '.join('[%s](shots/%s)' % (when, f) for when, f in files)
        lines.append('| %s | %s |' % (subject.replace('-', ' '), links))
    return '\n'.join(lines) + '\n'


if __name__ == '__main__':
    with open(os.path.join(DOCS, 'pictures.md'), 'w') as out:
        out.write(page())
