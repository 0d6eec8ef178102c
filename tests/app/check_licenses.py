#!/usr/bin/python3
"""check_licenses.py <program> <licenses.js>: the licence list names every third-party
library the program loads (ldd), and nothing it does not. OpenSSL counts as loaded with Qt
Network, which opens it at run time for TLS."""
import re
import subprocess
import sys

# Shared-object name prefix -> name on the licence screen.
KNOWN = {
    "libQt6Core.so": "Qt",
    "libxlsxwriter.so": "libxlsxwriter",
    "libminizip.so": "minizip",
    "libz.so": "zlib",
    "libqt6keychain.so": "QtKeychain",
    "libQt6Network.so": "OpenSSL",
}

program, listing = sys.argv[1], sys.argv[2]
loaded = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
listed = set(re.findall(r'name: "([^"]+)"', open(listing, encoding="utf-8").read()))
needed = {name for prefix, name in KNOWN.items() if re.search(r"^\s*" + re.escape(prefix), loaded, re.M)}

problems = ["missing from the licence list: " + n for n in sorted(needed - listed)]
problems += ["listed but not linked: " + n for n in sorted(listed - needed)]
for p in problems:
    print(p)
print("needed:", ", ".join(sorted(needed)))
sys.exit(1 if problems or not needed else 0)
