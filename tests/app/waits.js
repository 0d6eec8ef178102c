.pragma library

// How long a test waits for a condition at most. A wait ends as soon as its condition holds:
// the bound only has to cover a sanitizer build on a machine busy with other work.
var timeout = 60000
