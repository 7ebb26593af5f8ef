#!/usr/bin/python3
"""What a screen reader sees of one program, over AT-SPI.

    a11y_tree.py dump APP_NAME      the program's tree, one accessible a line
    a11y_tree.py press APP_NAME ROLE NAME   do the first action of that object
    a11y_tree.py extents APP_NAME ROLE NAME [N]  where the Nth such object
                                            (ROLE * for any role)
                                            (default 1) says it is on the
                                            screen: "X Y WIDTH HEIGHT"

Each line of the dump is tab-separated: depth, role, name (line breaks as
\\n), states (comma-separated), key binding of the first action, child count.
Exit status 1 when the program or the object is not on the bus, 3 when the
tree changed while it was read (try again).
"""
import sys

import pyatspi


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def escaped(name):
    return name.replace('\\', '\\\\').replace('\r', '\\r').replace('\n', '\\n').replace('\t', '\\t')


def states(acc):
    return ','.join(sorted(pyatspi.stateToString(s) for s in acc.getState().getStates()))


def key_binding(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return ''
    return action.getKeyBinding(0) if action.nActions > 0 else ''


def dump(acc, depth, out):
    count = acc.childCount
    fields = [str(depth), acc.getRoleName(), escaped(acc.name), states(acc), key_binding(acc), str(count)]
    out.append('\t'.join(fields))
    for i in range(count):
        child = acc.getChildAtIndex(i)
        if child is not None:
            dump(child, depth + 1, out)


def find_all(acc, role, name, out):
    if role in ('*', acc.getRoleName()) and acc.name == name:
        out.append(acc)
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            find_all(child, role, name, out)
    return out


def find(acc, role, name, nth=1):
    found = find_all(acc, role, name, [])
    return found[nth - 1] if len(found) >= nth else None


def main(argv):
    if len(argv) < 3 or argv[1] not in ('dump', 'press', 'extents'):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        return run(argv)
    except Exception as error:  # an object went away under the reader
        print(f'a11y_tree: {error}', file=sys.stderr)
        return 3


def run(argv):
    app = find_app(argv[2])
    if app is None:
        return 1
    if argv[1] == 'dump':
        out = []
        dump(app, 0, out)
        print('\n'.join(out))
        return 0
    target = find(app, argv[3], argv[4], int(argv[5]) if len(argv) > 5 else 1)
    if target is None:
        return 1
    if argv[1] == 'extents':
        box = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x, box.y, box.width, box.height)
        return 0
    target.queryAction().doAction(0)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
