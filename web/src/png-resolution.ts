// A PNG's resolution, as the desktop writes it: the canvas writes none, so a 2× image would land
// at twice its size on paper in a word processor.

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

/** The CRC of a chunk's type and data, as PNG (and zlib) compute it. */
function crc32(bytes: Uint8Array): number {
  let c = 0xffffffff;
  for (const byte of bytes) c = (CRC_TABLE[(c ^ byte) & 0xff] ?? 0) ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

/**
 * The PNG `png` with a pHYs chunk of `dpi` dots per inch (in dots per metre, rounded, as Qt
 * keeps them), put after its header; a file that is no PNG, or has one already, stays as it is.
 */
export function withResolution(png: Uint8Array, dpi: number): Uint8Array {
  const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
  const headerEnd = 8 + 8 + 13 + 4;
  const isPng = png.length > headerEnd && view.getUint32(0) === 0x89504e47 && view.getUint32(12) === 0x49484452;
  if (!isPng || new TextDecoder('latin1').decode(png).includes('pHYs')) return png;
  const chunk = new Uint8Array(4 + 4 + 9 + 4);
  const out = new DataView(chunk.buffer);
  const perMetre = Math.round(dpi / 0.0254);
  out.setUint32(0, 9);
  chunk.set([0x70, 0x48, 0x59, 0x73], 4); // "pHYs"
  out.setUint32(8, perMetre);
  out.setUint32(12, perMetre);
  chunk[16] = 1; // the unit: the metre
  out.setUint32(17, crc32(chunk.subarray(4, 17)));
  const result = new Uint8Array(png.length + chunk.length);
  result.set(png.subarray(0, headerEnd));
  result.set(chunk, headerEnd);
  result.set(png.subarray(headerEnd), headerEnd + chunk.length);
  return result;
}
