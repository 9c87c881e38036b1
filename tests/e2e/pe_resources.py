#!/usr/bin/env python3
"""Lists the resources of a 64-bit Windows program.
  pe_resources.py EXE            one line "TYPE NAME LANGUAGE SHA256" each, numeric
                                 identifiers only (named entries are shown as "name")
  pe_resources.py --version EXE  the version resource: the fixed file and product versions,
                                 then "KEY=VALUE" for each string of each string table
  pe_resources.py --icons EXE    each icon group: "group NAME: WxH BITS" per image, after
                                 checking each image it names is an icon resource of that size
"""
import hashlib
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16


def resources(path):
    """Yields (type, name, language, bytes) for each resource, names as strings."""
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe : pe + 4] != b"PE\0\0":
        sys.exit("%s: not a PE file" % path)
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        sys.exit("%s: not a 64-bit program" % path)
    resource_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
    if resource_rva == 0:
        return
    table = optional + optional_size
    spans = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(sections)]

    def offset(rva):
        for virtual_size, address, raw_size, raw_offset in spans:
            if address <= rva < address + max(virtual_size, raw_size):
                return raw_offset + rva - address
        sys.exit("%s: address %#x is in no section" % (path, rva))

    root = offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, root + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, root + directory + 16 + 8 * i)
            yield ("name" if name & 0x80000000 else str(name)), target

    for kind, kinds in entries(0):
        for name, names in entries(kinds & 0x7FFFFFFF):
            for language, leaf in entries(names & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, root + leaf)
                start = offset(rva)
                yield kind, name, language, data[start : start + size]


def version_lines(block):
    """The lines of a VS_VERSIONINFO block (UTF-16 keys and strings, 4-byte aligned)."""

    def node(at):
        length, value_length, is_text = struct.unpack_from("<HHH", block, at)
        end = block.index(b"\0\0", at + 6)
        while (end - at - 6) % 2:  # the terminator starts on a character boundary
            end = block.index(b"\0\0", end + 1)
        key = block[at + 6 : end].decode("utf-16-le")
        value_at = (end + 2 + 3) & ~3
        value_size = value_length * 2 if is_text else value_length
        value = block[value_at : value_at + value_size]
        children_at = (value_at + value_size + 3) & ~3
        return key, is_text, value, children_at, at + length

    def children(start, end):
        at = start
        while at < end:
            child = node(at)
            yield child
            at = (child[4] + 3) & ~3

    key, _, fixed, children_at, end = node(0)
    if key != "VS_VERSION_INFO" or struct.unpack_from("<I", fixed, 0)[0] != 0xFEEF04BD:
        sys.exit("the version resource has no fixed file information")
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", fixed, 8)

    def dotted(ms, ls):
        return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

    yield "FILEVERSION " + dotted(file_ms, file_ls)
    yield "PRODUCTVERSION " + dotted(product_ms, product_ls)
    for key, _, _, start, stop in children(children_at, end):
        if key != "StringFileInfo":
            continue
        for table, _, _, table_start, table_stop in children(start, stop):
            for name, _, value, _, _ in children(table_start, table_stop):
                yield "%s %s=%s" % (table, name, value.decode("utf-16-le").rstrip("\0"))


def icon_lines(found):
    icons = {(name, language): data for kind, name, language, data in found if kind == str(RT_ICON)}
    for kind, name, language, data in found:
        if kind != str(RT_GROUP_ICON):
            continue
        reserved, group_type, count = struct.unpack_from("<HHH", data, 0)
        if (reserved, group_type) != (0, 1):
            sys.exit("icon group %s: not an icon group" % name)
        for i in range(count):
            width, height, _, _, _, bits, size, icon = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
            image = icons.get((str(icon), language))
            if image is None or len(image) != size:
                sys.exit("icon group %s: image %d is missing or not %d bytes" % (name, icon, size))
            yield "group %s: %dx%d %d" % (name, width or 256, height or 256, bits)


def main(arguments):
    mode = arguments[0] if len(arguments) == 2 else ""
    found = list(resources(arguments[-1]))
    if mode == "--version":
        blocks = [data for kind, _, _, data in found if kind == str(RT_VERSION)]
        if len(blocks) != 1:
            sys.exit("%d version resources, expected 1" % len(blocks))
        lines = version_lines(blocks[0])
    elif mode == "--icons":
        lines = icon_lines(found)
    else:
        lines = ("%s %s %s %s" % (kind, name, language, hashlib.sha256(data).hexdigest())
                 for kind, name, language, data in found)
    for line in lines:
        print(line)


if __name__ == "__main__":
    main(sys.argv[1:])
