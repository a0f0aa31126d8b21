-- A database of another program.
PRAGMA page_size=512;
CREATE TABLE scores (who TEXT, points INT);
INSERT INTO scores VALUES ('ann', 3);
