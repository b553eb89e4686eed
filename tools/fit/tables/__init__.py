"""The registry: every module of this package declares a list TABLES of
registry.Table entries for one family (elementary.py, gamma.py, bessel_i.py,
...). Modules are discovered automatically, so a new family is a new file."""
import importlib
import pkgutil


def load_all():
    """{name: Table} over all family modules, in a stable order."""
    found = {}
    for mod in sorted(pkgutil.iter_modules(__path__), key=lambda m: m.name):
        if mod.name.startswith("_"):
            continue
        module = importlib.import_module(__name__ + "." + mod.name)
        for table in getattr(module, "TABLES", []):
            if table.name in found:
                raise ValueError("table %s declared twice (%s and %s)"
                                 % (table.name, found[table.name].family, mod.name))
            table.family = mod.name
            found[table.name] = table
    return found
