// An empty translation unit for a library whose folder holds no source yet.
