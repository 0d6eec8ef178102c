"""Independent reader and writer of the scrambled file layout, for cross-checks.

Layout: SHA-1[0..9], index byte i, payload with its first ten bytes XORed with SHA-1[i],
SHA-1[10..19]; payload = 4-byte big-endian plain size + zlib stream; SHA-1 over the payload.

  scrambled_file.py read FILE           prints the plain bytes to stdout
  scrambled_file.py write FILE INDEX    scrambles stdin into FILE with the given index
"""
import hashlib
import struct
import sys
import zlib


def scramble(plain, index):
    payload = struct.pack(">I", len(plain)) + zlib.compress(plain, 9)
    digest = hashlib.sha1(payload).digest()
    head = bytes(b ^ digest[index] for b in payload[:10])
    return digest[:10] + bytes([index]) + head + payload[10:] + digest[10:]


def unscramble(data):
    digest = data[:10] + data[-10:]
    index = data[10]
    if index >= 20:
        raise ValueError("bad index")
    body = data[11:-10]
    payload = bytes(b ^ digest[index] for b in body[:10]) + body[10:]
    if hashlib.sha1(payload).digest() != digest:
        raise ValueError("bad checksum")
    size = struct.unpack(">I", payload[:4])[0]
    if size == 0 and len(payload) == 4:
        return b""  # Qt writes empty data as the size alone, without a stream
    plain = zlib.decompress(payload[4:])
    if len(plain) != size:
        raise ValueError("size mismatch")
    return plain


def main():
    mode, path = sys.argv[1], sys.argv[2]
    if mode == "read":
        with open(path, "rb") as f:
            sys.stdout.buffer.write(unscramble(f.read()))
    elif mode == "write":
        with open(path, "wb") as f:
            f.write(scramble(sys.stdin.buffer.read(), int(sys.argv[3])))
    else:
        sys.exit("unknown mode")


if __name__ == "__main__":
    main()
