-- The game's store, empty.
PRAGMA page_size=512;
CREATE TABLE settings ( key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')), value);
