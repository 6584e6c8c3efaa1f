// The bare side of the first paint: the same face and 120 placed inputs, as plain as a page can be.
const desk = document.getElementById('desk');
await document.fonts.load('16px "IPAPGothic"', '相関');
for (let i = 0; i < 120; i++) {
  const box = document.createElement('input');
  box.style.left = `${(i % 2) * 64 + Math.floor(i / 40) * 140}px`;
  box.style.top = `${Math.floor((i % 40) / 2) * 22}px`;
  desk.append(box);
}
document.documentElement.dataset.ready = 'true';
