"""Dataset modules, one per family; gen.py imports every module found here."""
