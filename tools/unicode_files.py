"""What the table-making scripts here share: a file of the Unicode Character Database read
whole, with its SHA-256, which each table's header names."""
import hashlib


def read(directory, name):
    """The text of DIRECTORY/NAME, and its SHA-256 in hex."""
    with open(f"{directory}/{name}", "rb") as f:
        data = f.read()
    return data.decode("utf-8"), hashlib.sha256(data).hexdigest()
