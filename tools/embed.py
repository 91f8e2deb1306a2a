"""Writes a C++ source that holds the files of a folder. See cmake/Embed.cmake."""
import sys
from pathlib import Path


def literal(data):
    rows = [data[start:start + 32] for start in range(0, len(data), 32)] or [b""]
    return "\n".join('"' + "".join(f"\\{byte:03o}" for byte in row) + '"' for row in rows)


def main(function, folder, output):
    lines = ["#include <optional>", "#include <string_view>", "namespace marchland {",
             f"std::optional<std::string_view> {function}([[maybe_unused]] std::string_view path) {{"]
    for file in sorted(path for path in Path(folder).rglob("*") if path.is_file()):
        data = file.read_bytes()
        name = file.relative_to(folder).as_posix()
        lines.append(f'if (path == "{name}") return std::string_view({literal(data)}, {len(data)});')
    Path(output).write_text("\n".join(lines + ["return std::nullopt;", "}", "}", ""]))


if __name__ == "__main__":
    main(*sys.argv[1:])
