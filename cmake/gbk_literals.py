#!/usr/bin/env python3
"""Copies a C++ source, writing every non-ASCII character of its string and character
literals as octal escapes of its GBK bytes.

The native build keeps the program's Chinese texts as GBK bytes with -fexec-charset; clang
(and so emcc) knows no execution character set but UTF-8, so the WebAssembly build compiles
these copies instead. Comments and code outside literals are copied as they are, and a #line
directive keeps diagnostics and __FILE__ on the original file.

usage: gbk_literals.py SOURCE OUTPUT
"""
import os
import sys

IDENTIFIER = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$")
# Prefixes of literals that are not program texts: their encoding is not the execution one.
NON_NARROW_PREFIXES = {"u8", "u", "U", "L", "u8R", "uR", "UR", "LR"}


class LiteralError(Exception):
    pass


def gbk_escapes(char, line):
    """The octal escapes of one character's GBK bytes. Only characters of the two-byte GBK
    range are accepted: there the native compiler's GB18030 and Python's agree byte for byte,
    while the four-byte forms and the private use area differ between versions of the table."""
    code = ord(char)
    if 0xE000 <= code <= 0xF8FF:
        raise LiteralError(f"{line}: U+{code:04X} (private use) has no fixed GBK form")
    try:
        encoded = char.encode("gb18030")
    except UnicodeEncodeError:
        raise LiteralError(f"{line}: U+{code:04X} cannot be encoded") from None
    if len(encoded) != 2:
        raise LiteralError(f"{line}: U+{code:04X} is not a GBK character")
    # Always three digits, so a digit after the escape is never read as part of it.
    return "".join(f"\\{byte:03o}" for byte in encoded)


def convert(text):
    out = []
    i = 0
    n = len(text)
    line = 1

    def copy_until(end):
        nonlocal i, line
        segment = text[i:end]
        line += segment.count("\n")
        out.append(segment)
        i = end

    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            end = text.find("\n", i)
            copy_until(n if end < 0 else end)
        elif c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            copy_until(n if end < 0 else end + 2)
        elif c in IDENTIFIER:
            # A whole identifier or pp-number at once, so that a digit separator (1'000) is
            # not taken for a character literal and a prefix stays with its literal.
            start = i
            if c.isdigit():
                while i < n and (text[i] in IDENTIFIER or text[i] in ".'" or
                                 (text[i] in "+-" and text[i - 1] in "eEpP")):
                    i += 1
            else:
                while i < n and text[i] in IDENTIFIER:
                    i += 1
            word = text[start:i]
            out.append(word)
            if i < n and text[i] in "\"'" and not c.isdigit():
                if word.endswith("R") and (word == "R" or word in NON_NARROW_PREFIXES):
                    i, line = copy_raw(text, i, line, out, check=word == "R")
                elif word in NON_NARROW_PREFIXES:
                    i, line = copy_literal(text, i, line, out, convert_chars=False)
        elif c in "\"'":
            i, line = copy_literal(text, i, line, out, convert_chars=True)
        else:
            if c == "\n":
                line += 1
            out.append(c)
            i += 1
    return "".join(out)


def copy_literal(text, i, line, out, convert_chars):
    quote = text[i]
    out.append(quote)
    i += 1
    n = len(text)
    while i < n:
        c = text[i]
        if c == "\\" and i + 1 < n:
            out.append(text[i:i + 2])
            if text[i + 1] == "\n":
                line += 1
            i += 2
            continue
        if c == "\n":
            raise LiteralError(f"{line}: literal without its closing quote")
        out.append(c if ord(c) < 0x80 or not convert_chars else gbk_escapes(c, line))
        i += 1
        if c == quote:
            return i, line
    raise LiteralError(f"{line}: literal without its closing quote")


def copy_raw(text, i, line, out, check):
    open_paren = text.find("(", i)
    delimiter = text[i + 1:open_paren]
    end = text.find(")" + delimiter + '"', open_paren)
    if open_paren < 0 or end < 0:
        raise LiteralError(f"{line}: raw literal without its end")
    end += len(delimiter) + 2
    body = text[i:end]
    if check and any(ord(c) >= 0x80 for c in body):
        raise LiteralError(f"{line}: write non-ASCII texts as ordinary literals, not raw ones")
    out.append(body)
    return end, line + body.count("\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8", newline="") as f:
        text = f.read()
    try:
        converted = convert(text)
    except LiteralError as error:
        sys.exit(f"{source}:{error}")
    # #line keeps __FILE__ and every diagnostic on the original file.
    spelled = source.replace("\\", "\\\\").replace('"', '\\"')
    result = f'#line 1 "{spelled}"\n' + converted
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    # Left alone when unchanged, so that what includes it is not rebuilt.
    try:
        with open(output, encoding="utf-8", newline="") as f:
            if f.read() == result:
                return
    except FileNotFoundError:
        pass
    with open(output, "w", encoding="utf-8", newline="") as f:
        f.write(result)


if __name__ == "__main__":
    main()
