// Reads an ADIF file with the independent parser adif-parser-ts and prints
// every record's fields, one record a line, as NAME=VALUE pairs separated by
// tabs (names lower-cased). Used by the checker's export test.
const { AdifParser } = require('adif-parser-ts');
const fs = require('fs');
const parsed = AdifParser.parseAdi(fs.readFileSync(process.argv[2], 'latin1'));
for (const record of parsed.records) {
  const pairs = Object.keys(record).map((k) => k.toLowerCase() + '=' + record[k]);
  console.log(pairs.join('\t'));
}
