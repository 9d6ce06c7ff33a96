// vardel-script lives for a moment: optimising its hot functions a second time costs Node
// more than it saves in such a run, so the module keeps the code of V8's baseline compiler.
require('v8').setFlagsFromString('--liftoff-only');
