// The page in Firefox over WebDriver BiDi.
import { describe } from 'node:test';

import { startFirefox } from './engines.mjs';
import { mainFlows } from './flows.mjs';

describe('in Firefox', () => mainFlows(startFirefox));
