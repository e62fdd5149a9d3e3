"""Node trees, skins and animations in the forms that the node loader and the models read."""


def node(kind, parameters=None, *children, name=None, bind=None, custom=None, **properties):
    """A node of a built-in kind, or of a registered class when `kind` starts with a capital."""
    return {
        "class" if kind[0].isupper() else "type": kind,
        "name": name,
        "bind": bind,
        "parameters": {"node": parameters, "object": custom} if parameters or custom else None,
        "properties": properties or None,
        "children": [child for child in children if child] or None,
    }


def holder(*children, **properties):
    return node("node", None, *children, **properties)


def sprite(frame, *children, **properties):
    return node("sprite", {"displayFrame": frame}, *children, **properties)


def entity(*children, components=None, **properties):
    """`components` maps the name of a set to a list of registry names and component(...) entries."""
    return node("entity", None, *children, components=components, **properties)


def component(registry_name, **settings):
    return {"name": registry_name, "properties": settings}


def _motion(kind, parameters, start):
    return {"type": kind, "parameters": parameters, "node": {"properties": start} if start else None}


def setting(**values):
    """A skin animation that only sets values, such as visible=True or displayFrame="..."."""
    return _motion("simple", None, values)


def keyframes(affect, values, **start):
    """A skin animation of one property through {seconds: value}, after setting the values of `start`."""
    return _motion("keyframe", {"affect": affect, "keyframes": values}, start)


def flip_book(frames, fps, **start):
    return _motion("frameSequence", {"frames": list(frames), "fps": fps}, start)


def animation(*parts, then=None, interrupt=True):
    """A model animation of (node name, skin animation path) parts. It loops when `then` is its own name."""
    return {
        "animations": [{"target": target, "animation": path} for target, path in parts],
        "next": then,
        "stopPrevoiusAnimation": interrupt,
    }
