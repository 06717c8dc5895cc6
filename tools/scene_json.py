"""The scene-file node shared by the scene tools: a named object with its rect transform first, then its
other components, its children, and "active" / "tag" only when they differ from the defaults."""


def node(name, rt=None, components=(), children=(), active=True, tag=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    comps = ([rt] if rt else []) + list(components)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = list(children)
    return o
