"""The mail bag that the boat brings to the harbour: a zip archive of letters, which the harbour unpacks when the player
opens it. `index.txt` names the letters, a line each, as they lie in the bag."""
import io
import sys
import zipfile

from content import write_bytes

LETTERS = {
    "北境/来信.txt": "北境：今冬雪深，请多送粮草。\nThe north: the snow lies deep this winter; send more grain.",
    "south/Olive harvest.txt": "The south: the olive harvest is in, and three ships follow with the oil.",
    "west/Marta.txt": "Marta of the west coast: the lighthouse keeper asks for a new lens.",
}


def mail_bag():
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as bag:
        # A fixed date, so that the same letters always give the same bytes.
        def add(name, text):
            bag.writestr(zipfile.ZipInfo(name, (2026, 11, 2, 9, 30, 0)), text.encode(), zipfile.ZIP_DEFLATED)

        add("index.txt", "".join(name + "\n" for name in LETTERS))
        for name, text in LETTERS.items():
            add(name, text)
    return data.getvalue()


if __name__ == "__main__":
    write_bytes(f"{sys.argv[1]}/mail/bag.zip", mail_bag())
