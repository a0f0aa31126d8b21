"""The one JSON format of every scene, prefab, fixture and build list.

Objects have one key per line, in the order they were written; arrays of at
most eight numbers (positions, sizes, colours) stay on one line; every other
array has one element per line (build.json: one scene per line). Two spaces
indent, UTF-8 as is, a newline at the end.
"""
import json
import math

SHORT_NUMBERS = 8


def _is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _scalar(v):
    if isinstance(v, float) and not math.isfinite(v):
        raise ValueError(f"{v} has no JSON form")
    return json.dumps(v, ensure_ascii=False)


def _write(v, indent, out):
    pad = "  " * indent
    if isinstance(v, dict):
        if not v:
            out.append("{}")
            return
        out.append("{\n")
        for i, (k, x) in enumerate(v.items()):
            if not isinstance(k, str):
                raise TypeError(f"object key {k!r} is not a string")
            out.append(f"{pad}  {json.dumps(k, ensure_ascii=False)}: ")
            _write(x, indent + 1, out)
            out.append(",\n" if i + 1 < len(v) else "\n")
        out.append(pad + "}")
    elif isinstance(v, (list, tuple)):
        if not v:
            out.append("[]")
        elif len(v) <= SHORT_NUMBERS and all(_is_number(x) for x in v):
            out.append("[" + ", ".join(_scalar(x) for x in v) + "]")
        else:
            out.append("[\n")
            for i, x in enumerate(v):
                out.append(pad + "  ")
                _write(x, indent + 1, out)
                out.append(",\n" if i + 1 < len(v) else "\n")
            out.append(pad + "]")
    else:
        out.append(_scalar(v))


def dumps(value):
    """The canonical text of a JSON value."""
    out = []
    _write(value, 0, out)
    return "".join(out) + "\n"


def _refuse(token):
    raise ValueError(f"{token} is no JSON number")


def strict_loads(text):
    """JSON as the format allows it: finite numbers only (raises ValueError)."""
    def finite(token):
        v = float(token)
        if not math.isfinite(v):
            _refuse(token)
        return v
    return json.loads(text, parse_constant=_refuse, parse_float=finite)


def canonical_form(text):
    """The canonical text of a JSON document (raises ValueError when it is no strict JSON)."""
    return dumps(strict_loads(text))
