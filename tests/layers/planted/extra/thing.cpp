// A folder the table does not name.
