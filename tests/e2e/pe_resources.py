#!/usr/bin/env python3
"""Lists the resources of a 64-bit Windows program: one line "TYPE NAME LANGUAGE SHA256" each,
numeric identifiers only (named entries are shown as "name"). Usage: pe_resources.py EXE"""
import hashlib
import struct
import sys


def main(path):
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
                digest = hashlib.sha256(data[start : start + size]).hexdigest()
                print(kind, name, language, digest)


if __name__ == "__main__":
    main(sys.argv[1])
