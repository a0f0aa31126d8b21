"""Grids, lists and dialogs: the salon's item grids and category lists, the
menus' rows of buttons, and pop-up dialogs made from one prefab.

    grid("Items", (0, -40), (900, 420), cell=(160, 160), columns=5, items=[item_button(i) for i in range(12)])
    scroll_list("Categories", (-520, 0), (200, 560), items=[...], spacing=12)
    prefab("dialog", name="Rate_Dialog", overrides={"Body/Title": {"components": [text("Rate us")]}})
"""
from .prims import comp, fill, image, ui


def grid(name, pos, size, *, cell, items, spacing=(10, 10), columns=None, rows=None, alignment=None, **kw):
    """A GridLayoutGroup laying out `items` in cells of `cell` (a fixed column
    or row count, else as many as fit)."""
    constraint, count = ("FixedColumnCount", columns) if columns else ("FixedRowCount", rows) if rows else ("Flexible", None)
    layout = comp("GridLayoutGroup", cell_size=list(cell), spacing=list(spacing), constraint=constraint,
                  constraint_count=count, child_alignment=alignment)
    return ui(name, pos, size, components=[layout] + list(kw.pop("components", [])), children=items, **kw)


def row(name, pos, size, *, items, spacing=10, vertical=False, alignment=None, **kw):
    """A horizontal (or vertical) layout group of `items`."""
    layout = comp("VerticalLayoutGroup" if vertical else "HorizontalLayoutGroup", spacing=spacing,
                  child_alignment=alignment)
    return ui(name, pos, size, components=[layout] + list(kw.pop("components", [])), children=items, **kw)


def scroll_list(name, pos, size, *, items, path, spacing=10, vertical=True, background=None, cell=None, columns=None,
                alignment=None):
    """A scroll view: a viewport over a content object that lays out `items`
    in a column (or a row), or with `cell` and `columns` in a grid. `path` is
    the scroll view's own path in the scene, for the ScrollRect's references."""
    if cell:
        content = grid("Content", None, size, cell=cell, items=items, spacing=(spacing, spacing), columns=columns,
                       alignment=alignment)
    else:
        content = row("Content", None, size, items=items, spacing=spacing, vertical=vertical, alignment=alignment)
    viewport = fill("Viewport", components=[image(color="#ffffff01")], children=[content])
    return ui(name, pos, size, components=([image(background)] if background else []) + [
        comp("ScrollRect", content=f"{path}/Viewport/Content", viewport=f"{path}/Viewport", horizontal=not vertical,
             vertical=vertical)], children=[viewport])
