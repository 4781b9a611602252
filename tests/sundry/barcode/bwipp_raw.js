// Reads {codewords, columns, rows, level} as JSON on standard input and
// prints BWIPP's module matrix for them: one line of 0 and 1 a row.
const bwipjs = require('bwip-js');

let input = '';
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
  const req = JSON.parse(input);
  const text = req.codewords.map((c) => '^' + String(c).padStart(3, '0')).join('');
  const sym = bwipjs.raw({bcid: 'pdf417', text, raw: true, columns: req.columns,
                          rows: req.rows, eclevel: req.level})[0];
  const rows = [];
  for (let y = 0; y < sym.pixs.length / sym.pixx; y++)
    rows.push(sym.pixs.slice(y * sym.pixx, (y + 1) * sym.pixx).join(''));
  process.stdout.write(rows.join('\n') + '\n');
});
