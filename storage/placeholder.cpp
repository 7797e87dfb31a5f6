// Data files.
