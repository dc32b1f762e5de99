// The page's code, its tests and its benchmark, kept to one set of rules: ESLint's recommended
// ones, modules throughout, and functions short enough to read whole.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    files: ['site/**/*.js'],
    languageOptions: {sourceType: 'module', globals: {...globals.browser}},
  },
  // The build writes the version and the files of the site in front of the worker.
  {
    files: ['sw.js'],
    languageOptions: {sourceType: 'script', globals: {...globals.serviceworker, kVersion: 'readonly', kFiles: 'readonly'}},
  },
  {
    files: ['eslint.config.js'],
    languageOptions: {sourceType: 'module', globals: {...globals.node}},
  },
  // The tests hand functions to the page, where they run with the browser's globals.
  {
    files: ['test/**/*.mjs', 'bench/**/*.mjs'],
    languageOptions: {sourceType: 'module', globals: {...globals.node, ...globals.browser, Module: 'readonly'}},
  },
  {
    rules: {
      'max-lines-per-function': ['error', {max: 100, skipBlankLines: true, skipComments: true}],
      'no-unused-vars': ['error', {caughtErrors: 'none'}],
      'prefer-const': 'error',
      eqeqeq: 'error',
    },
  },
];
