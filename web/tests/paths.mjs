// Where the tests find the built page and the native runner: ZORLAN_WEB_DIR (tools/web.sh
// build's folder) and ZORLAN_NATIVE_RUN (build/cli/zorlan-run).
import { resolve } from 'node:path';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return resolve(value);
}

export const webDir = required('ZORLAN_WEB_DIR');
export const nativeRunner = required('ZORLAN_NATIVE_RUN');
