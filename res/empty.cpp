// Nothing until the verdict pictures exist.
