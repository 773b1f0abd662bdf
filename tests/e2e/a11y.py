# Reading the application's windows through the accessibility tree (AT-SPI), the way a screen reader does.
#
# Nothing here caches: the driver runs no event loop that would keep a cache current, so every look asks
# the application afresh.
import os
import time

_pyatspi = None


def connect(display_name, bus_address):
    """Points this process at the private desktop; must run before the first look."""
    global _pyatspi
    os.environ["DISPLAY"] = display_name
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus_address
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    import pyatspi  # noqa: E402 - needs the environment above

    _pyatspi = pyatspi


def errors():
    """The exceptions a look may raise while a window comes or goes."""
    from gi.repository import GLib

    return (GLib.Error, LookupError, AttributeError)


def _fresh(accessible):
    accessible.set_cache_mask(_pyatspi.Atspi.Cache.NONE)
    accessible.clear_cache()
    return accessible


def _take_events():
    """Lets the accessibility library read what the registry announced (an application that came or went):
    the driver runs no event loop of its own."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    for _ in range(1000):
        if not context.pending():
            break
        context.iteration(False)


def application(pid):
    """The application object of the process, or None while it has not registered."""
    _take_events()
    desktop = _pyatspi.Registry.getDesktop(0)
    _fresh(desktop)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return _fresh(app)
    return None


def role(accessible):
    return accessible.getRoleName()


def name(accessible):
    return accessible.name or ""


def children(accessible):
    return [child for child in (accessible.getChildAtIndex(i) for i in range(accessible.childCount)) if child]


def descendants(accessible, depth=12):
    """Every object below, depth first (the limit keeps a cyclic tree from looping)."""
    if depth == 0:
        return
    for child in children(accessible):
        yield child
        yield from descendants(child, depth - 1)


def find(accessible, role_name=None, name_is=None, name_has=None):
    for item in descendants(accessible):
        if role_name and role(item) != role_name:
            continue
        if name_is is not None and name(item) != name_is:
            continue
        if name_has is not None and name_has not in name(item):
            continue
        return item
    return None


def find_all(accessible, role_name):
    return [item for item in descendants(accessible) if role(item) == role_name]


FIELD_ROLES = ("text", "password text")


def field_beside(window, label_text, side="right"):
    """The text field the label names: on the same row, nearest to it on the given side ("right" or "left"), or
    the nearest one under it ("below"). That is how a person finds the field a caption names."""
    label = find(window, role_name="label", name_is=label_text)
    if label is None:
        raise LookupError(f"no label {label_text!r}")
    caption = extents(label)
    middle = caption.y + caption.height // 2
    best = None
    for field in (item for item in descendants(window) if role(item) in FIELD_ROLES):
        try:
            rect = extents(field)
        except LookupError:
            continue  # not on screen
        if side == "below":
            overlaps = rect.x < caption.x + caption.width and caption.x < rect.x + rect.width
            gap = rect.y - (caption.y + caption.height) if overlaps else -1
        elif rect.y <= middle <= rect.y + rect.height:
            gap = rect.x - (caption.x + caption.width) if side == "right" else caption.x - (rect.x + rect.width)
        else:
            continue
        if gap >= -2 and (best is None or gap < best[0]):
            best = (gap, field)
    if best is None:
        raise LookupError(f"no text field {side} of the label {label_text!r}")
    return best[1]


def has_area(accessible):
    rect = accessible.queryComponent().getExtents(_pyatspi.DESKTOP_COORDS)
    return rect.width > 0 and rect.height > 0


def is_checked(accessible):
    return accessible.getState().contains(_pyatspi.STATE_CHECKED)


def is_focused(accessible):
    return accessible.getState().contains(_pyatspi.STATE_FOCUSED)


def is_showing(accessible):
    states = accessible.getState()
    return states.contains(_pyatspi.STATE_SHOWING) and states.contains(_pyatspi.STATE_VISIBLE)


def is_active(accessible):
    return accessible.getState().contains(_pyatspi.STATE_ACTIVE)


def is_enabled(accessible):
    return accessible.getState().contains(_pyatspi.STATE_ENABLED)


def showing_windows(app):
    return [window for window in children(app) if is_showing(window)]


def top_window(accessible):
    """The window that holds the object (the object itself when it is a window)."""
    current = accessible
    for _ in range(40):
        parent = current.parent
        if parent is None or role(parent) == "application":
            return current
        current = parent
    raise LookupError(f"no window above {role(accessible)} {name(accessible)!r}")


def extents(accessible):
    """The object's rectangle in screen coordinates, as the application has it."""
    rect = accessible.queryComponent().getExtents(_pyatspi.DESKTOP_COORDS)
    if rect.width <= 0 or rect.height <= 0:
        raise LookupError(f"{role(accessible)} {name(accessible)!r} has no area on screen")
    return rect


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, -1)


def dump(accessible, depth=0, limit=14, deadline=None):
    """The tree as indented lines of role, name and states, for a failure report (at most 20 s of looking:
    a hung application answers every question only after a time-out)."""
    deadline = deadline or time.monotonic() + 20
    lines = []
    if time.monotonic() > deadline:
        return [f"{'  ' * depth}<out of time>"]
    try:
        states = [getattr(state, "value_nick", str(state)) for state in accessible.getState().getStates()]
        lines.append(f"{'  ' * depth}{role(accessible)} {name(accessible)!r} [{' '.join(states)}]")
        if depth < limit:
            for child in children(accessible):
                lines.extend(dump(child, depth + 1, limit, deadline))
    except errors() as error:
        lines.append(f"{'  ' * depth}<unreadable: {error}>")
    return lines
