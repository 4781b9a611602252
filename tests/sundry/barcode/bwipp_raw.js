// Reads a JSON array of {codewords, columns, rows, level} on standard input
// and prints, as one JSON array, BWIPP's module matrix for each: an array of
// strings of 0 and 1, one a row. One node process serves every symbol.
const bwipjs = require('bwip-js');

let input = '';
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
  const matrices = JSON.parse(input).map((req) => {
    const text = req.codewords.map((c) => '^' + String(c).padStart(3, '0')).join('');
    const sym = bwipjs.raw({bcid: 'pdf417', text, raw: true, columns: req.columns,
                            rows: req.rows, eclevel: req.level})[0];
    const rows = [];
    for (let y = 0; y < sym.pixs.length / sym.pixx; y++)
      rows.push(sym.pixs.slice(y * sym.pixx, (y + 1) * sym.pixx).join(''));
    return rows;
  });
  process.stdout.write(JSON.stringify(matrices) + '\n');
});
